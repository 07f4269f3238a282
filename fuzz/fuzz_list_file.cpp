// The list-file reader (registered files and keyword history) over arbitrary bytes: entries hold no
// line end and no NUL, writing them and reading them back gives them unchanged, and a file on disk
// reads as its text does.
#include "FuzzSupport.h"
#include "mainwin/ListFile.h"

using namespace logven::mainwin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto entries = ParseListText(bytes);
  for (const auto& e : entries) FUZZ_REQUIRE(e.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
  const std::string text = FormatListText(entries);
  FUZZ_REQUIRE(ParseListText(text) == entries);
  FUZZ_REQUIRE(FormatListText(ParseListText(text)) == text);

  // Text without line ends, NUL or a final line end: one entry, itself.
  if (!bytes.empty() && bytes.find_first_of(std::string("\r\n\0", 3)) == std::string::npos) {
    FUZZ_REQUIRE(entries.size() == 1 && entries[0] == bytes);
  }

  // Through the disk now and then (it is slow): the file reads as its text and survives a rewrite.
  if (size % 16 == 0) {
    const std::string path = logven::fuzz::ScratchDir() + "/LOGVE_M0.LST";
    logven::fuzz::WriteWhole(path, bytes);
    std::vector<std::string> read;
    FUZZ_REQUIRE(ReadListFile(path, read) && read == entries);
    FUZZ_REQUIRE(WriteListFile(path, read));
    std::vector<std::string> again;
    FUZZ_REQUIRE(ReadListFile(path, again) && again == entries);
  }
  return 0;
}
