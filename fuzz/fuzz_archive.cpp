// An archive of any bytes, registered under each archive ending, searched member by member as the
// programs search it (libarchive, the encodings of the members), through a window of 8 bytes to
// 4 KiB, so that long posts are read again from the archive. Besides not crashing: the run ends
// finished or with the error line; an error always says why; every file line names the archive and
// a member; nothing is written beside the archive.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "KeywordSearch.h"
#include "SpoolText.h"
#include "archive/ArchiveMembers.h"
#include "archive/LogConverters.h"

using namespace logven::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kNames[] = {"A.LZH", "A.ZIP", "A.7Z", "A.TAR", "F.LOG.GZ", "A.TAR.XZ"};
  logven::fuzz::Input in(data, size);
  const std::uint8_t name = in.Byte();
  const std::size_t capacity = 8 + (in.Byte() | (std::size_t{in.Byte()} << 8)) % 4089;
  const std::string dir = logven::fuzz::ScratchDir() + "/archive";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  const std::string path = dir + "/" + kNames[name % std::size(kNames)];
  logven::fuzz::WriteWhole(path, in.Rest());

  const auto prepared =
      PrepareKeywordSearch({HostLayout::Nifty, "a", ',', (name & 0x80) != 0, {{path, true, ""}}, false});
  FUZZ_REQUIRE(prepared.ok);
  SearchOptions options;
  options.threads = 1;
  options.windowCapacity = capacity;
  options.windowMaxCapacity = std::size_t{1} << 20;
  options.converters = logven::archive::LogConverters();
  options.archives = logven::archive::Access();
  SearchOutput out;
  const RunOutcome outcome = RunKeywordSearch(prepared.request, {}, out, options);
  FUZZ_REQUIRE(outcome.end != RunEnd::Break);
  FUZZ_REQUIRE(outcome.end == RunEnd::Finished || !outcome.whyStopped.empty());
  const std::string archive = std::filesystem::path(path).filename().string();
  for (const auto& line : logven::testing::SpoolLines(out.summary))
    if (line.size() > 1 && line[0] == '[' && line.rfind("[START", 0) != 0 && line.rfind("[END", 0) != 0 &&
        line != "[Error]")
      FUZZ_REQUIRE(line.rfind("[" + archive + "|", 0) == 0 || line.rfind("[/" + archive + "|", 0) == 0);
  FUZZ_REQUIRE(std::distance(std::filesystem::directory_iterator(dir), {}) == 1);
  return 0;
}
