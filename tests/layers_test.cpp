// The layers of src/, from the bottom up: base → materials → properties, link
// → app → ui, cli. A source may include headers of its own folder and of the
// layers below it, never of a layer above or beside it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Height of each folder of src/; folders of one height stay apart.
const std::map<std::string, int> kLayers = {
    {"base", 0}, {"materials", 1}, {"properties", 2}, {"link", 2},
    {"app", 3},  {"ui", 4},        {"cli", 4},
};

// The layer folder an include names ("app" for "app/editor.h"), or empty.
std::string layerOfInclude(const std::string& include) {
  const auto slash = include.find('/');
  if (slash == std::string::npos) return {};
  const std::string folder = include.substr(0, slash);
  return kLayers.count(folder) ? folder : std::string();
}

bool mayInclude(const std::string& from, const std::string& to) {
  return from == to || kLayers.at(to) < kLayers.at(from);
}

// The path of a quoted include on the line, or empty.
std::string quotedInclude(const std::string& line) {
  const auto hash = line.find_first_not_of(" \t");
  if (hash == std::string::npos || line[hash] != '#') return {};
  const auto word = line.find_first_not_of(" \t", hash + 1);
  if (word == std::string::npos || line.compare(word, 7, "include") != 0) return {};
  const auto open = line.find('"', word + 7);
  const auto close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos) return {};
  return line.substr(open + 1, close - open - 1);
}

// One line per include that breaks the layers, naming the file and the include.
std::vector<std::string> layerBreaches(const fs::path& src) {
  std::vector<std::string> breaches;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), src);
    const std::string folder = relative.begin()->string();
    const std::string file = "src/" + relative.generic_string();
    if (!kLayers.count(folder)) {
      breaches.push_back(file + ": src/" + folder + " is not a layer; add it to the layer order");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string include = quotedInclude(line);
      const std::string target = layerOfInclude(include);
      if (target.empty() || mayInclude(folder, target)) continue;
      breaches.push_back(file + ":" + std::to_string(number) + ": #include \"" + include +
                         "\" reaches from " + folder + " into " + target +
                         ", which is not below it");
    }
  }
  std::sort(breaches.begin(), breaches.end());
  return breaches;
}

TEST(Layers, NoSourceIncludesAHeaderFromALayerAboveOrBesideItsOwn) {
  const fs::path src = fs::path(LEDSIGN_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::string report;
  for (const std::string& b : layerBreaches(src)) report += b + "\n";
  EXPECT_TRUE(report.empty()) << report;
}

TEST(Layers, TheRuleAllowsOnlyTheOwnFolderAndTheLayersBelow) {
  struct Case {
    const char* from;
    const char* include;
    bool allowed;
  } cases[] = {
      {"materials", "base/gbk.h", true},
      {"app", "app/editor.h", true},
      {"app", "properties/grid_host.h", true},
      {"cli", "link/link.h", true},
      {"base", "materials/material.h", false},
      {"properties", "app/editor.h", false},
      {"properties", "link/hex_text.h", false},  // beside, not below
      {"link", "properties/content_codes.h", false},
      {"ui", "cli/command.h", false},
  };
  for (const Case& c : cases) {
    const std::string target = layerOfInclude(c.include);
    ASSERT_FALSE(target.empty()) << c.include;
    EXPECT_EQ(mayInclude(c.from, target), c.allowed) << c.from << " includes " << c.include;
  }
}

TEST(Layers, ABreachNamesTheFileTheLineAndTheInclude) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path src = fs::path(dir.path().toStdString()) / "src";
  const auto write = [&](const char* file, const char* text) {
    fs::create_directories((src / file).parent_path());
    std::ofstream(src / file) << text;
  };
  write("properties/grid.cpp",
        "#include \"properties/grid.h\"\n"
        "\n"
        "#include <QString>\n"
        "// #include \"app/editor.h\" in a comment is no include\n"
        "  #  include \"app/editor.h\"\n");
  write("base/codec.cpp", "#include \"base/codec.h\"\n#include \"ui_form.h\"\n");
  write("tools/helper.cpp", "");
  EXPECT_EQ(layerBreaches(src),
            (std::vector<std::string>{
                "src/properties/grid.cpp:5: #include \"app/editor.h\" reaches from properties "
                "into app, which is not below it",
                "src/tools/helper.cpp: src/tools is not a layer; add it to the layer order"}));
}

}  // namespace
