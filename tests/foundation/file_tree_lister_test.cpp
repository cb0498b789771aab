/*
 * Builds a small folder tree on disk for each test, lists it through FileTreeLister and checks the
 * paths relative to the tree's root. The tests cover order, links to folders and a root that does
 * not exist.
 */
#include "foundation/file_tree_lister.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto {
namespace {

class FileTreeListerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart; the removal below clears
    // what an earlier run with the same id left.
    root_ = std::filesystem::temp_directory_path() / ("nelto_lister_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "a" / "deep");
    std::filesystem::create_directories(root_ / "b");
    Touch(root_ / "top.ttf");
    Touch(root_ / "a" / "one.ttf");
    Touch(root_ / "a" / "deep" / "two.ttf");
    Touch(root_ / "b" / "three.ttf");
  }
  // remove_all deletes links without following them, so the loop back to the root does no harm
  // here.
  void TearDown() override { std::filesystem::remove_all(root_); }
  static void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
  std::vector<std::string> List() {
    std::vector<std::u16string> list;
    FileTreeLister::ListFiles(list, FromUtf8(root_.string()));
    std::vector<std::string> out;
    // lexically_relative compares path text only, so a file reached through a link keeps the
    // link's name, as in "linked_b/three.ttf".
    for (const auto& f : list) out.push_back(std::filesystem::path(ToUtf8(f)).lexically_relative(root_).string());
    return out;
  }
  std::filesystem::path root_;
};

TEST_F(FileTreeListerTest, ListsEveryFileWithTheFolderOwnFilesFirst) {
  const auto files = List();
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0], "top.ttf");
  // A set, because the order of a/ and b/ is left open; the size check above catches duplicates
  // the set would hide.
  const std::set<std::string> all(files.begin(), files.end());
  EXPECT_EQ(all, (std::set<std::string>{"top.ttf", "a/one.ttf", "a/deep/two.ttf", "b/three.ttf"}));
  // Depth first: a folder's subfolders come right after its own files.
  const auto one = std::find(files.begin(), files.end(), "a/one.ttf");
  EXPECT_EQ(*(one + 1), "a/deep/two.ttf");
}

TEST_F(FileTreeListerTest, FollowsFolderLinksButEndsLinkLoops) {
  std::filesystem::create_directory_symlink(root_, root_ / "a" / "deep" / "loop");
  std::filesystem::create_directory_symlink(root_ / "b", root_ / "linked_b");
  std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path() / "nelto_missing_target",
                                            root_ / "dangling");
  const auto files = List();
  // Every real file once (b/ is listed through whichever path reaches it
  // first), plus the dangling link as a file.
  EXPECT_EQ(files.size(), 5u);
  EXPECT_EQ(std::count(files.begin(), files.end(), "dangling"), 1);
  // Matches by substring, since the path may start with b/ or linked_b/.
  EXPECT_EQ(std::count_if(files.begin(), files.end(),
                          [](const std::string& f) { return f.find("three.ttf") != std::string::npos; }),
            1);
  std::vector<std::u16string> list;
  EXPECT_THROW(FileTreeLister::ListFiles(list, FromUtf8((root_ / "absent").string())), IOException);
}

}  // namespace
}  // namespace nelto
