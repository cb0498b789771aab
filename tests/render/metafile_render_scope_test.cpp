/*
 * Checks that nested render scopes share one warning sink but keep separate failure flags, and how
 * a warning's text is filled in. A sink set on the root receives what any scope below it reports,
 * while SetFailed marks only the scope it is called on.
 */
#include "render/metafile_render_scope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelto::render {
namespace {

class RecordingSink final : public WarningSink {
 public:
  void Report(int32_t, int32_t, std::u16string_view text) override { texts.emplace_back(text); }
  void ReportFormat(int32_t, int32_t, std::u16string_view format, std::u16string_view argument) override {
    // Stores the finished text, so the tests can compare whole messages.
    texts.push_back(FormatWarning(format, argument));
  }
  std::vector<std::u16string> texts;
};

TEST(MetafileRenderScope, AChildReportsToTheRootsSinkButKeepsItsOwnFailure) {
  RecordingSink sink;
  MetafileRenderScope root(nullptr);
  root.SetWarningSinkForTesting(&sink);
  MetafileRenderScope child(nullptr, &root);
  // Two levels down, so reaching the root's sink takes more than a look at the direct parent.
  MetafileRenderScope grandchild(nullptr, &child);

  grandchild.GetWarningSink().ReportFormat(kWarningLevel, kWarningCodeMetafilePlayback,
                                           u"Metafile cannot be processed: {0}", u"bad record");
  grandchild.SetFailed(true);

  EXPECT_EQ(sink.texts, std::vector<std::u16string>{u"Metafile cannot be processed: bad record"});
  EXPECT_TRUE(grandchild.Failed());
  EXPECT_FALSE(child.Failed());
  EXPECT_FALSE(root.Failed());
}

TEST(MetafileRenderScope, WithoutATestSinkEveryScopeReportsToTheSharedNullSink) {
  MetafileRenderScope root(nullptr);
  MetafileRenderScope child(nullptr, &root);
  // Addresses are compared: it must be the one shared object.
  EXPECT_EQ(&child.GetWarningSink(), &NullWarningSink::Instance());
}

TEST(FormatWarning, ReplacesEveryPlaceholderAndKeepsTheRest) {
  EXPECT_EQ(FormatWarning(u"{0}", u"x"), u"x");
  EXPECT_EQ(FormatWarning(u"a {0} b {0}", u"x"), u"a x b x");
  EXPECT_EQ(FormatWarning(u"no placeholder", u"x"), u"no placeholder");
  // Only the exact text {0} is replaced; another index or a missing brace stays as written.
  EXPECT_EQ(FormatWarning(u"{1} {0", u"x"), u"{1} {0");
}

}  // namespace
}  // namespace nelto::render
