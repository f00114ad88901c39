/*
 * Tests the home page's plain functions without any window. They cover the stored business year
 * turned into a zero-based year button and written back, the document list built from a folder
 * with its captions and icons, and the upload that copies a document into that folder. Each test
 * builds its own installation or temporary folder, so neither the database nor the files carry
 * over between tests.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "shell/HomePage.h"
#include "support/Installation.h"

using namespace shell;
using testing_support::Installation;
namespace fs = std::filesystem;

TEST(HomePage, StoredYearPressesItsButtonAndIsWrittenBack) {
  struct Case {
    std::string stored;
    int button;
    std::string written;
  } cases[] = {
      {"3", 2, "3"}, {"9", 5, "6"}, {"0", 0, "1"}, {"-2", 0, "1"}, {"6", 5, "6"}, {"1", 0, "1"}, {"", 0, "1"},
  };
  for (const auto& c : cases) {
    Installation in;
    in.connect();
    in.db.connection().execute("update 系统参数 set 年度业务点='" + c.stored + "'");
    int button = storedYearButton(in.state.connection());
    EXPECT_EQ(button, c.button) << c.stored;
    // chooseYear changes both the program state and the stored row, so both are compared with the
    // expected text.
    chooseYear(in.state.connection(), in.state, button);
    EXPECT_EQ(in.state.CurrentYear, c.written) << c.stored;
    EXPECT_EQ(in.db.scalar("select 年度业务点 from 系统参数"), c.written) << c.stored;
  }
}

TEST(HomePage, YearButtonWithoutAStoredRowIsTheFirstYear) {
  Installation in;
  // With the row deleted the function still has to answer, and it answers with the first year.
  in.db.connection().execute("delete from 系统参数");
  EXPECT_EQ(storedYearButton(in.db.connection()), 0);
}

TEST(HomePage, DocumentListShowsSixteenSortedEntriesWithIcons) {
  testing_support::TempFolder folder;
  fs::path files = folder.path() / "Files";
  fs::create_directories(files / "子文件夹.doc");
  // Twenty files and one directory go in, but only sixteen entries come back. After the three
  // Latin names the list runs from z资料101 and ends at z资料113, so the later names are cut off.
  for (int i = 1; i <= 16; ++i) std::ofstream(files / ("z资料" + std::to_string(100 + i) + ".txt")) << i;
  for (const char* name : {"help.Doc", "run.EXE", ".hidden.doc", "报告.docx"}) std::ofstream(files / name) << name;

  DocumentList list = documentList(files);
  EXPECT_EQ(list.error, "");
  ASSERT_EQ(list.entries.size(), 16u);
  struct Expected {
    const char* fileName;
    const char* caption;
    const char* icon;
  } expected[] = {
      {".hidden.doc", ".HIDDEN.DOC", "word.gif"},
      {"help.Doc", "HELP.DOC", "word.gif"},
      {"run.EXE", "RUN.EXE", "run.gif"},
      {"z资料101.txt", "Z资料101.TXT", "oth.gif"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(list.entries[i].fileName, expected[i].fileName);
    EXPECT_EQ(list.entries[i].caption, expected[i].caption);
    EXPECT_EQ(list.entries[i].icon, expected[i].icon);
  }
  EXPECT_EQ(list.entries.back().fileName, "z资料113.txt");  // 报告.docx sorts after the Latin names
  EXPECT_EQ(documentIcon("报告.docx"), "oth.gif");
  EXPECT_EQ(documentIcon("a.DOC"), "word.gif");
  // The icon follows the name's last characters rather than a dotted extension. A bare "doc"
  // counts as a document, while "xe" is too short to end in "exe" and gets the generic icon.
  EXPECT_EQ(documentIcon("doc"), "word.gif");
  EXPECT_EQ(documentIcon("xe"), "oth.gif");

  // A folder that does not exist gives an empty list instead of throwing.
  EXPECT_TRUE(documentList(folder.path() / "missing").entries.empty());
}

TEST(HomePage, DocumentCaptionIsTrimmed) {
  testing_support::TempFolder folder;
  std::ofstream(folder.path() / " notes.txt ") << "x";
  auto list = documentList(folder.path());
  ASSERT_EQ(list.entries.size(), 1u);
  // Blanks around the name are trimmed from the caption only; fileName keeps them so the file can
  // still be opened.
  EXPECT_EQ(list.entries[0].caption, "NOTES.TXT");
  EXPECT_EQ(list.entries[0].fileName, " notes.txt ");
}

TEST(HomePage, UploadCopiesUnderItsOwnNameAndReplaces) {
  testing_support::TempFolder folder;
  fs::path files = folder.path() / "Files";
  fs::path source = folder.path() / "教案.doc";
  std::ofstream(source) << "new";
  // The Files folder does not exist yet, so nothing can be replaced and the first upload has to
  // create the folder.
  EXPECT_FALSE(uploadReplacesFile(source, files));
  uploadDocument(source, files);
  std::ifstream copied(files / "教案.doc");
  std::string content((std::istreambuf_iterator<char>(copied)), {});
  EXPECT_EQ(content, "new");

  std::ofstream(source) << "newer";
  EXPECT_TRUE(uploadReplacesFile(source, files));
  uploadDocument(source, files);
  std::ifstream replaced(files / "教案.doc");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(replaced)), {}), "newer");

  // A file of the folder chosen again is neither a replacement nor a failure.
  EXPECT_FALSE(uploadReplacesFile(files / "教案.doc", files));
  EXPECT_NO_THROW(uploadDocument(files / "教案.doc", files));
  // A source that does not exist is reported as a filesystem_error rather than being ignored.
  EXPECT_THROW(uploadDocument(folder.path() / "missing.doc", files), fs::filesystem_error);
}
