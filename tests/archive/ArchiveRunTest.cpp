// Archives searched member by member, each member a file of its own with its own file lines, in the
// archive's order; members in every encoding; and every way an archive can fail, each stopping the
// run with the error line and a reason that names the archive and the member.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Fixtures.h"
#include "KeywordSearch.h"
#include "SpoolText.h"
#include "TempHome.h"
#include "archive/ArchiveMembers.h"
#include "archive/LogConverters.h"

namespace logven::archive {
namespace {

using testing::Sj;

// A NIFTY post that holds the word "ZAURUS" in the subject given.
std::string Post(int number, const std::string& subject) {
  char head[64];
  std::snprintf(head, sizeof head, "%05d/01240 VEL%05d  ", number, number);
  return std::string(head) + Sj("ひろし     ") + subject + "\r\n(  12)  98/01/23 12:34\r\n" +
         Sj("ログの本文です。zaurus の話。\r\n");
}

void Shell(const std::string& command) {
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class ArchiveRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = logven::testing::makeTempDir("archives");
    logs_ = dir_ + "/logs";
    std::filesystem::create_directory(logs_);
    // Three logs: Shift-JIS, EUC-JP (with a Shift-JIS name in the archives), UTF-8.
    logven::testing::writeFile(logs_ + "/F1.LOG", Post(1, "F1") + Post(2, "F1b"));
    logven::testing::writeFile(logs_ + "/S.LOG", Post(3, Sj("ロ")));
    Shell("cd '" + logs_ + "' && iconv -f CP932 -t EUC-JP S.LOG > ログ.LOG && iconv -f CP932 -t UTF-8 S.LOG > U8.LOG");
  }

  // The keyword "zaurus" over the files, with archives read.
  testing::RunLines Search(const std::vector<std::string>& paths, engine::SearchHooks hooks = {}) {
    std::vector<engine::RegisteredEntry> entries;
    for (const auto& p : paths) entries.push_back({p, true, ""});
    const auto prepared =
        engine::PrepareKeywordSearch({engine::HostLayout::Nifty, "zaurus", ',', false, entries, false});
    engine::SearchOptions options;
    options.converters = LogConverters();
    options.archives = Access();
    options.threads = threads_;
    options.windowCapacity = window_;  // a small window reads long posts again from the archive
    engine::SearchOutput out;
    testing::RunLines lines;
    hooks.summaryLineAdded = [&](std::string_view line) { lines.hookLines.emplace_back(line); };
    lines.outcome = engine::RunKeywordSearch(prepared.request, hooks, out, options);
    lines.summary = testing::SpoolLines(out.summary);
    lines.result = testing::SpoolLines(out.result);
    return lines;
  }

  // A zip made by python's zipfile: members are (name bytes, data, method).
  void PythonZip(const std::string& path, const std::string& members) {
    const std::string script = dir_ + "/zip.py";
    logven::testing::writeFile(
        script,
        "import sys, zipfile\n"
        "class Raw(zipfile.ZipInfo):\n"
        "    def _encodeFilenameFlags(self):\n"
        "        return (self.raw, self.flag_bits & ~0x800)\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for name, path in [" +
            members +
            "]:\n"
            "        i = Raw(name.decode('latin-1')); i.raw = name; i.compress_type = zipfile.ZIP_DEFLATED\n"
            "        i.date_time = (1998, 1, 23, 12, 34, 0)\n"
            "        z.writestr(i, open(path, 'rb').read())\n");
    Shell("cd '" + logs_ + "' && python3 '" + script + "' '" + path + "'");
  }

  std::string dir_, logs_;
  unsigned threads_ = 1;
  std::size_t window_ = 0;
};

TEST_F(ArchiveRun, MembersAreFilesOfTheirOwnInTheArchivesOrder) {
  // LHA (the names converted to Shift-JIS by the archiver), ZIP with a Shift-JIS name, 7z, tar.xz, gz.
  Shell("cd '" + logs_ + "' && LANG=C.UTF-8 lha aqy ../A.LZH F1.LOG ログ.LOG U8.LOG >/dev/null");
  // B.ZIP: a Shift-JIS name, and a UTF-8 one (会議.LOG) without the mark of UTF-8, as zip writes it today.
  PythonZip(
      dir_ + "/B.ZIP",
      "(b'F1.LOG', 'F1.LOG'), (b'\\x83\\x8d\\x83O.LOG', 'ログ.LOG'), (b'\\xe4\\xbc\\x9a\\xe8\\xad\\xb0.LOG', 'S.LOG')");
  Shell("cd '" + logs_ +
        "' && 7z a -bd ../C.7z U8.LOG F1.LOG >/dev/null && tar cJf ../D.tar.xz ログ.LOG && "
        "gzip -c F1.LOG > ../F1.LOG.GZ");
  for (unsigned threads : {1u, 3u}) {
    threads_ = threads;
    window_ = threads == 1 ? 0 : 64;
    const auto run = Search(
        {logs_ + "/F1.LOG", dir_ + "/A.LZH", dir_ + "/B.ZIP", dir_ + "/C.7z", dir_ + "/D.tar.xz", dir_ + "/F1.LOG.GZ"});
    ASSERT_EQ(run.outcome.end, engine::RunEnd::Finished) << run.outcome.whereStopped << ": " << run.outcome.whyStopped;
    const std::string lo = Sj("ログ.LOG");
    std::vector<std::string> files;
    for (const auto& line : run.summary)
      if (line.rfind("[/", 0) == 0) files.push_back(line);
    EXPECT_EQ(files, (std::vector<std::string>{"[/F1.LOG - 2]", "[/A.LZH|F1.LOG - 2]", "[/A.LZH|" + lo + " - 1]",
                                               "[/A.LZH|U8.LOG - 1]", "[/B.ZIP|F1.LOG - 2]", "[/B.ZIP|" + lo + " - 1]",
                                               "[/B.ZIP|" + Sj("会議.LOG") + " - 1]", "[/C.7z|F1.LOG - 2]",
                                               "[/C.7z|U8.LOG - 1]", "[/D.tar.xz|" + lo + " - 1]",
                                               "[/F1.LOG.GZ|F1.LOG - 2]"}));
    EXPECT_EQ(run.outcome.total, 16);
    // The posts of every member are in Shift-JIS, whatever the member's encoding.
    const std::string post = Post(3, Sj("ロ"));
    std::string result;
    for (const auto& line : run.result) result += line + "\r\n";
    std::size_t found = 0;
    for (std::size_t at = result.find(post); at != std::string::npos; at = result.find(post, at + 1)) ++found;
    EXPECT_EQ(found, 6u);
  }
}

TEST_F(ArchiveRun, NamesThatLeadOutOfAFolderAreOnlyShown) {
  PythonZip(dir_ + "/P.ZIP", "(b'../../evil.log', 'F1.LOG'), (b'/tmp/abs.log', 'F1.LOG')");
  const auto before = std::distance(std::filesystem::recursive_directory_iterator(dir_ + "/.."), {});
  const auto run = Search({dir_ + "/P.ZIP"});
  EXPECT_EQ(run.outcome.end, engine::RunEnd::Finished);
  EXPECT_EQ(run.summary[1], "[P.ZIP|../../evil.log]");
  EXPECT_EQ(run.summary[5], "[P.ZIP|/tmp/abs.log]");
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(dir_ + "/.."), {}), before);
  EXPECT_FALSE(std::filesystem::exists("/tmp/abs.log"));
}

TEST_F(ArchiveRun, EveryFailureStopsTheRunAndNamesArchiveAndMember) {
  Shell("cd '" + logs_ +
        "' && LANG=C.UTF-8 lha aqy ../A.LZH F1.LOG S.LOG >/dev/null && head -c 60 ../A.LZH > ../CUT.LZH");
  Shell("cd '" + logs_ + "' && zip -q -P secret ../E.ZIP F1.LOG");
  PythonZip(dir_ + "/M.ZIP", "(b'F1.LOG', 'F1.LOG')");
  // The method of the member (local header and central directory) becomes 97, which no one reads.
  Shell(
      "python3 -c \"import sys; p=sys.argv[1]; d=bytearray(open(p,'rb').read()); "
      "i=d.find(b'PK\\x03\\x04'); d[i+8]=97; j=d.find(b'PK\\x01\\x02'); d[j+10]=97; open(p,'wb').write(d)\" '" +
      dir_ + "/M.ZIP'");
  logven::testing::writeFile(dir_ + "/J.ZIP", "not an archive at all\r\n");
  logven::testing::writeFile(logs_ + "/BAD.LOG", "abc\x80\x80\xFF\r\n");
  Shell("cd '" + logs_ + "' && zip -q ../N.ZIP F1.LOG BAD.LOG");
  struct Case {
    const char* archive;
    const char* where;  // after the archive's path
    const char* why;
    std::size_t membersDone;
  };
  const Case cases[] = {
      {"CUT.LZH", "|F1.LOG", "壊れているか", 0},
      {"E.ZIP", "|F1.LOG", "暗号化されているため読めません", 0},
      {"M.ZIP", "|F1.LOG", "読めない圧縮方式です", 0},
      {"J.ZIP", "", "書庫として読めません", 0},
      {"N.ZIP", "|BAD.LOG", "どの文字コードとしても読めません", 1},
      {"MISSING.ZIP", "", "", 0},
  };
  for (const auto& c : cases) {
    const auto run = Search({logs_ + "/F1.LOG", dir_ + "/" + c.archive, logs_ + "/F1.LOG"});
    EXPECT_EQ(run.outcome.end, engine::RunEnd::Error) << c.archive;
    EXPECT_EQ(run.outcome.whereStopped, dir_ + "/" + c.archive + c.where) << c.archive;
    EXPECT_NE(run.outcome.whyStopped.find(c.why), std::string::npos) << c.archive << ": " << run.outcome.whyStopped;
    // The first file, the members read whole, the error line and the end line with their total.
    ASSERT_GE(run.summary.size(), 3u);
    EXPECT_EQ(run.summary[run.summary.size() - 2], "[Error]") << c.archive;
    EXPECT_EQ(run.outcome.total, 2 + 2 * static_cast<int>(c.membersDone)) << c.archive;
  }
}

TEST_F(ArchiveRun, TheBreakActsAtTheNextMember) {
  Shell("cd '" + logs_ + "' && zip -q ../Z.ZIP F1.LOG S.LOG U8.LOG");
  engine::StopSource stop;
  engine::SearchHooks hooks;
  hooks.stop = stop.Token();
  int done = 0;
  hooks.entryDone = [&] {
    if (++done == 1) stop.RequestStop();  // during the first member
  };
  const auto run = Search({dir_ + "/Z.ZIP", logs_ + "/F1.LOG"}, hooks);
  EXPECT_EQ(run.outcome.end, engine::RunEnd::Break);
  EXPECT_EQ(run.summary, (std::vector<std::string>{Sj("[START - NIFTY／OR検索：ZAURUS]"), "[Z.ZIP|F1.LOG]",
                                                   run.summary[2], run.summary[3], "[/Z.ZIP|F1.LOG - 2]", "[BREAK]",
                                                   Sj("[END - NIFTY／OR検索：ZAURUS - 2]")}));
}

TEST_F(ArchiveRun, ThreadTreeSearchFollowsThreadsThroughMembers) {
  // The sample NIFTY log whole, and cut in two members of a ZIP (in UTF-8 and in Shift-JIS).
  const std::string sample = logven::testing::readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log");
  const std::size_t cut = sample.find("\r\n00103/");
  ASSERT_NE(cut, std::string::npos);
  logven::testing::writeFile(logs_ + "/N1.LOG", sample.substr(0, cut + 2));
  logven::testing::writeFile(logs_ + "/N2S.LOG", sample.substr(cut + 2));
  Shell("cd '" + logs_ +
        "' && iconv -f CP932 -t UTF-8 N1.LOG > N1.U8 && mv N1.U8 N1.LOG && zip -q ../T.ZIP N1.LOG N2S.LOG");
  logven::testing::writeFile(logs_ + "/W.LOG", sample);
  auto tree = [&](const std::string& path) {
    const auto prepared =
        engine::PrepareThreadSearch({engine::HostLayout::NiftyTree, "3;102", ';', {{path, true, ""}}, false});
    engine::SearchOptions options;
    options.converters = LogConverters();
    options.archives = Access();
    engine::SearchOutput out;
    const auto outcome = engine::RunThreadSearch(prepared.request, {}, out, options);
    EXPECT_TRUE(outcome.ran);
    return std::make_pair(testing::SpoolLines(out.summary), testing::SpoolLines(out.result));
  };
  const auto whole = tree(logs_ + "/W.LOG");
  const auto members = tree(dir_ + "/T.ZIP");
  ASSERT_GT(whole.first.size(), 4u);
  // The same posts; the file lines name the members that hold them.
  std::vector<std::string> posts, memberPosts, files;
  for (const auto& l : whole.second) posts.push_back(l);
  for (const auto& l : members.second) memberPosts.push_back(l);
  EXPECT_EQ(memberPosts, posts);
  for (const auto& l : members.first)
    if (l.rfind("[T.ZIP|", 0) == 0) files.push_back(l);
  EXPECT_EQ(files, (std::vector<std::string>{"[T.ZIP|N1.LOG]", "[T.ZIP|N2S.LOG]"}));
}

// The thread-tree search "3;102" over the files, with archives read and the archives' opening counted.
struct TreeRun {
  engine::ThreadOutcome outcome;
  std::vector<std::string> summary, result;
  int archiveOpens = 0;
};
TreeRun Tree(const std::vector<std::string>& paths) {
  std::vector<engine::RegisteredEntry> entries;
  for (const auto& p : paths) entries.push_back({p, true, ""});
  const auto prepared = engine::PrepareThreadSearch({engine::HostLayout::NiftyTree, "3;102", ';', entries, false});
  TreeRun run;
  engine::SearchOptions options;
  options.converters = LogConverters();
  options.archives = Access();
  options.archives.open = [&run](const engine::RegisteredEntry& entry) {
    ++run.archiveOpens;
    return Access().open(entry);
  };
  engine::SearchOutput out;
  run.outcome = engine::RunThreadSearch(prepared.request, {}, out, options);
  run.summary = testing::SpoolLines(out.summary);
  run.result = testing::SpoolLines(out.result);
  return run;
}

TEST_F(ArchiveRun, ThreadTreeSearchReadsAnArchiveOncePerPass) {
  // Every post of the sample log a member of its own: in the log's order, and the other way round,
  // where the reporting goes back in the archive for every post.
  const std::string sample = logven::testing::readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log");
  logven::testing::writeFile(logs_ + "/W.LOG", sample);
  std::vector<std::string> names;
  for (std::size_t at = sample.find("00100/"); at != std::string::npos;) {
    const std::size_t next = sample.find("\r\n001", at);
    const std::size_t end = next == std::string::npos ? sample.size() : next + 2;
    names.push_back("P" + sample.substr(at, 5) + ".LOG");
    logven::testing::writeFile(logs_ + "/" + names.back(), sample.substr(at, end - at));
    at = next == std::string::npos ? next : next + 2;
  }
  ASSERT_EQ(names.size(), 7u);
  std::string forward, backward;
  for (const auto& n : names) forward += " " + n;
  for (auto n = names.rbegin(); n != names.rend(); ++n) backward += " " + *n;
  Shell("cd '" + logs_ + "' && tar czf ../F.tar.gz" + forward + " && tar czf ../B.tar.gz" + backward);

  const TreeRun whole = Tree({logs_ + "/W.LOG"});
  ASSERT_TRUE(whole.outcome.ran);
  ASSERT_EQ(whole.outcome.total, 5);
  for (const bool reversed : {false, true}) {
    const std::string archive = reversed ? "B.tar.gz" : "F.tar.gz";
    const TreeRun run = Tree({dir_ + "/" + archive});
    ASSERT_TRUE(run.outcome.ran) << archive;
    EXPECT_EQ(run.result, whole.result) << archive;
    EXPECT_EQ(run.outcome.total, 5) << archive;
    // Each run of posts from one member has its file lines; the archive is read once by each pass
    // and once by the reporting, however often the result's order goes back in it.
    int runs = 0, back = 0;
    long last = -1;
    for (const auto& line : run.summary) {
      const std::string head = "[" + archive + "|";
      if (line.rfind(head, 0) != 0) continue;
      ++runs;
      const std::string name = line.substr(head.size(), line.size() - head.size() - 1);
      const long at = std::find(names.begin(), names.end(), name) - names.begin();
      const long place = reversed ? static_cast<long>(names.size()) - 1 - at : at;
      back += place <= last;
      last = place;
    }
    EXPECT_EQ(runs, 5) << archive;
    if (reversed)
      EXPECT_GT(back, 0);
    else
      EXPECT_EQ(back, 0);
    EXPECT_EQ(run.archiveOpens, 3) << archive;
  }
}

TEST_F(ArchiveRun, ThreadTreeSearchNamesTheArchiveAndMemberThatStoppedIt) {
  const std::string sample = logven::testing::readFile(std::string(LOGVEN_SOURCE_DIR) + "/samples/nifty.log");
  logven::testing::writeFile(logs_ + "/W.LOG", sample);
  logven::testing::writeFile(logs_ + "/BAD.LOG", "abc\x80\x80\xFF\r\n");
  Shell("cd '" + logs_ + "' && zip -q ../N.ZIP W.LOG BAD.LOG && zip -q -P secret ../E.ZIP W.LOG");
  Shell("cd '" + logs_ + "' && LANG=C.UTF-8 lha aqy ../A.LZH W.LOG >/dev/null && head -c 60 ../A.LZH > ../CUT.LZH");
  logven::testing::writeFile(dir_ + "/J.ZIP", "not an archive at all\r\n");
  struct Case {
    std::string path;
    engine::RequestFailure failure;
    std::string where, why;
  };
  const Case cases[] = {
      // The post is found; collecting its thread stops at the member after it.
      {dir_ + "/N.ZIP", engine::RequestFailure::NumberLost, dir_ + "/N.ZIP|BAD.LOG",
       "どの文字コードとしても読めません"},
      // The search for the post stops at the member that cannot be read.
      {dir_ + "/E.ZIP", engine::RequestFailure::NumberNotFound, dir_ + "/E.ZIP|W.LOG",
       "暗号化されているため読めません"},
      {dir_ + "/CUT.LZH", engine::RequestFailure::NumberNotFound, dir_ + "/CUT.LZH|W.LOG", "壊れているか"},
      {dir_ + "/J.ZIP", engine::RequestFailure::NumberNotFound, dir_ + "/J.ZIP", "書庫として読めません"},
      {logs_ + "/BAD.LOG", engine::RequestFailure::NumberNotFound, logs_ + "/BAD.LOG", "どの文字コードとしても"},
      // A registered file the system cannot read: the opener keeps why.
      {dir_ + "/MISSING.LOG", engine::RequestFailure::NumberNotFound, "", ""},
  };
  for (const Case& c : cases) {
    const TreeRun run = Tree({c.path, logs_ + "/W.LOG"});
    EXPECT_FALSE(run.outcome.ran) << c.path;
    EXPECT_EQ(run.outcome.failure, c.failure) << c.path;
    EXPECT_EQ(run.outcome.whereStopped, c.where) << c.path;
    EXPECT_NE(run.outcome.whyStopped.find(c.why), std::string::npos) << c.path << ": " << run.outcome.whyStopped;
    EXPECT_EQ(run.outcome.whyStopped.empty(), c.why.empty()) << c.path;
  }
  // A file that reads well leaves nothing named.
  const TreeRun fine = Tree({logs_ + "/W.LOG"});
  EXPECT_TRUE(fine.outcome.ran);
  EXPECT_TRUE(fine.outcome.whereStopped.empty() && fine.outcome.whyStopped.empty());
}

}  // namespace
}  // namespace logven::archive
