#include "cli/project_loader.h"

#include <QDir>
#include <QFileInfo>

#include "cli/command.h"

std::unique_ptr<CliProject> loadProjectForCli(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile()) {
    cliError(QStringLiteral("ledsign-cli: no project file \"%1\"").arg(path));
    return nullptr;
  }
  auto project = std::make_unique<CliProject>();
  Editor& e = project->editor;
  // The project's own program folder when it lies in a prg/ folder, so that
  // its pictures come from the bmp/ folder beside it.
  const QDir prgFolder = file.absoluteDir();
  QString programFolder = cliProgramFolder();
  if (prgFolder.dirName().compare(QStringLiteral("prg"), Qt::CaseInsensitive) == 0) {
    programFolder = QDir::toNativeSeparators(QFileInfo(prgFolder.absolutePath()).absolutePath() + '/');
  }
  e.startUp(programFolder);
  e.projectPath = file.absoluteFilePath();
  // The reason has gone to stderr through the operator.
  if (!e.load()) return nullptr;
  return project;
}
