// Every parameterized case carries a name, so a failure says which case it is.
#include <gtest/gtest.h>

#include <string>

namespace {

// Only value-parameterized tests have a value_param; gtest appends the generator's suffix after
// the last '/', and with no '/' rfind gives npos, so npos + 1 takes the whole name.
TEST(TestNames, EveryParameterizedCaseIsNamedNotNumbered) {
  const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
  std::string numbered;
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      if (!test.value_param()) continue;
      const std::string name = test.name();
      const std::string last = name.substr(name.rfind('/') + 1);
      // An all-digit suffix is the default index name; an empty suffix is not counted.
      const bool number = !last.empty() && last.find_first_not_of("0123456789") == std::string::npos;
      if (number) numbered += std::string(suite.name()) + "." + name + "\n";
    }
  }
  EXPECT_TRUE(numbered.empty()) << "give these INSTANTIATE_TEST_SUITE_P a name generator:\n"
                                << numbered;
}

}  // namespace
