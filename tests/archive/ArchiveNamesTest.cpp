/*
 * Checks how paths are classed by their ending, without letter case: either archives holding many
 * members, or single files under a compressor. It also checks that stripping the compressor ending
 * keeps the inner name.
 */
#include <gtest/gtest.h>

#include "archive/ArchiveNames.h"

namespace logven::archive {
namespace {

TEST(ArchiveNames, ArchivesAreToldByTheirEnding) {
  struct Case {
    const char* path;
    bool archive, lone;
  };
  // Only the last ending counts, so "A.lzh.LOG" is no archive. A tar under gz, bz2 or xz counts as
  // an archive but not as a lone file. A compressor ending after any other name counts as both.
  const Case cases[] = {
      {"/logs/F1.LZH", true, false},     {"/logs/f1.lha", true, false},    {"/logs/A.Zip", true, false},
      {"/logs/A.7z", true, false},       {"/logs/A.tar", true, false},     {"/logs/A.tar.gz", true, false},
      {"/logs/A.TGZ", true, false},      {"/logs/A.tar.bz2", true, false}, {"/logs/A.tar.xz", true, false},
      {"/logs/F1.LOG.GZ", true, true},   {"/logs/F1.LOG.bz2", true, true}, {"/logs/F1.LOG.xz", true, true},
      {"/logs/F1.LOG", false, false},    {"/logs/LZH", false, false},      {"/logs/ZIP.TXT", false, false},
      {"/logs/A.lzh.LOG", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsArchivePath(c.path), c.archive) << c.path;
    EXPECT_EQ(IsLoneCompressedPath(c.path), c.lone) << c.path;
  }
  EXPECT_EQ(WithoutCompressorEnding("F1.LOG.GZ"), "F1.LOG");
  EXPECT_EQ(WithoutCompressorEnding("F1.LOG"), "F1.LOG");
}

}  // namespace
}  // namespace logven::archive
