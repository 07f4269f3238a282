#include "archive/ArchiveMembers.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "archive/ArchiveNames.h"
#include "engine/SystemErrorText.h"
#include "engine/sink/RunSink.h"
#include "shiftjis/ShiftJisText.h"
#include "shiftjis/Utf8Char.h"

namespace logven::archive {

namespace {

constexpr std::size_t kBlock = std::size_t{64} << 10;

// libarchive gives names in the thread's character set: UTF-8 while it reads a header, whatever the
// process's locale, so that names stored in CP932 (the hdrcharset option) and in UTF-8 all come out
// as UTF-8.
class Utf8Names {
 public:
  Utf8Names() : old_(Locale() ? ::uselocale(Locale()) : nullptr) {}
  ~Utf8Names() {
    if (old_) ::uselocale(old_);
  }
  Utf8Names(const Utf8Names&) = delete;
  Utf8Names& operator=(const Utf8Names&) = delete;

 private:
  static locale_t Locale() {
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return utf8;
  }
  locale_t old_;
};

std::string LibraryText(struct archive* a) {
  const char* text = ::archive_error_string(a);
  return text ? std::string(text) : std::string();
}
std::string WithLibraryText(std::string why, struct archive* a) {
  const std::string text = LibraryText(a);
  return text.empty() ? why : why + "（" + text + "）";
}

// A reader of the archive at path, before its first header; null (why set) when it cannot be opened.
struct archive* OpenReader(const std::string& path, std::string& why) {
  const Utf8Names names;  // the conversions of names are made for the character set of this moment
  struct archive* a = ::archive_read_new();
  if (!a) {
    why = "メモリーが足りません";
    return nullptr;
  }
  ::archive_read_support_filter_all(a);
  ::archive_read_support_format_lha(a);
  ::archive_read_support_format_zip(a);
  ::archive_read_support_format_7zip(a);
  ::archive_read_support_format_tar(a);
  if (IsLoneCompressedPath(path)) ::archive_read_support_format_raw(a);
  // LHA and ZIP names without a mark of their character set are Shift-JIS (code page 932), as the
  // Japanese tools wrote them. A tar's are taken as UTF-8, as tar writes them today; a tar name that
  // is not UTF-8 is read as Shift-JIS further on.
  for (const char* format : {"lha", "zip"}) ::archive_read_set_option(a, format, "hdrcharset", "CP932");
  errno = 0;
  if (::archive_read_open_filename(a, path.c_str(), kBlock) != ARCHIVE_OK) {
    const int error = ::archive_errno(a);
    if (error == ENOENT || error == EACCES || error == EISDIR || error == EIO || error == EMFILE || error == ENFILE)
      why = engine::SystemErrorText(error);
    else
      why = WithLibraryText("書庫として読めません", a);
    ::archive_read_free(a);
    return nullptr;
  }
  return a;
}

class Members;

// One member's bytes, read from the archive as a stream. ReadAt (bytes already passed) reads the
// archive again from its start up to the member: slow, and needed only for a post longer than half
// the search's window.
class MemberSource : public engine::ByteSource {
 public:
  MemberSource(Members& members, struct archive* a, std::size_t header) : members_(members), a_(a), header_(header) {}
  std::int64_t Read(char* out, std::size_t n) override;
  bool ReadAt(std::int64_t offset, char* out, std::size_t n) const override;

 private:
  Members& members_;
  struct archive* a_;
  std::size_t header_;
};

class Members : public engine::MemberList {
 public:
  Members(std::string path, std::string shownArchive) : path_(std::move(path)), shownArchive_(std::move(shownArchive)) {
    a_ = OpenReader(path_, why_);
  }
  ~Members() override {
    if (a_) ::archive_read_free(a_);
  }
  Members(const Members&) = delete;
  Members& operator=(const Members&) = delete;

  bool Next() override {
    if (!a_ || !why_.empty()) return false;
    while (true) {
      struct archive_entry* entry = nullptr;
      int r = 0;
      {
        const Utf8Names names;
        r = ::archive_read_next_header(a_, &entry);
      }
      if (r == ARCHIVE_EOF) return false;
      if (r < ARCHIVE_WARN) {
        // Past the last member, no name: the archive itself failed.
        member_.clear();
        memberUtf8_.clear();
        why_ = WithLibraryText(header_ == 0 ? "書庫として読めません" : "書庫が壊れているか、途中で切れています", a_);
        return false;
      }
      ++header_;
      if (::archive_entry_filetype(entry) != AE_IFREG || ::archive_entry_hardlink(entry) != nullptr) continue;
      NameMember(entry);
      encrypted_ = ::archive_entry_is_encrypted(entry) != 0;
      return true;
    }
  }

  const std::string& shownName() const override { return shown_; }
  std::string messageName() const override { return memberUtf8_.empty() ? path_ : path_ + "|" + memberUtf8_; }
  std::unique_ptr<engine::ByteSource> Open() override {
    if (encrypted_) {
      why_ = "暗号化されているため読めません";
      return nullptr;
    }
    return std::make_unique<MemberSource>(*this, a_, header_);
  }
  std::string why() const override { return why_; }

  void Failed(std::string why) {
    if (why_.empty()) why_ = std::move(why);
  }
  const std::string& path() const { return path_; }

 private:
  void NameMember(struct archive_entry* entry) {
    const char* utf8 = nullptr;
    {
      const Utf8Names names;
      utf8 = ::archive_entry_pathname_utf8(entry);
    }
    if (IsLoneCompressedPath(path_) && ::archive_format(a_) == ARCHIVE_FORMAT_RAW) {
      member_ = WithoutCompressorEnding(shownArchive_);
      memberUtf8_ = shiftjis::ShiftJisToUtf8(member_);
    } else if (utf8 && *utf8) {
      memberUtf8_ = utf8;
      member_ = shiftjis::Utf8ToShiftJisLenient(utf8);
    } else {
      // A name in no character set the library knows: its bytes, taken as Shift-JIS.
      const char* raw = ::archive_entry_pathname(entry);
      member_ = raw && *raw ? raw : "?";
      memberUtf8_ = shiftjis::ShiftJisToUtf8(member_);
    }
    // A ZIP or LHA name without the mark of UTF-8 is read as Shift-JIS, yet the tools of today's
    // systems write UTF-8 there all the same: a name whose bytes are UTF-8 beyond ASCII is taken so.
    const int format = ::archive_format(a_) & ARCHIVE_FORMAT_BASE_MASK;
    if ((format == ARCHIVE_FORMAT_ZIP || format == ARCHIVE_FORMAT_LHA) && text::IsUtf8BeyondAscii(member_)) {
      memberUtf8_ = member_;
      member_ = shiftjis::Utf8ToShiftJisLenient(memberUtf8_);
    }
    shown_ = shownArchive_ + "|" + member_;
  }

  const std::string path_;
  const std::string shownArchive_;
  struct archive* a_ = nullptr;
  std::size_t header_ = 0;  // headers read so far (the member's is the last)
  std::string member_, memberUtf8_, shown_;
  bool encrypted_ = false;
  std::string why_;
};

std::string DataFailure(struct archive* a) {
  return WithLibraryText("書庫の中のファイルを読めません。壊れているか、読めない圧縮方式です", a);
}

std::int64_t MemberSource::Read(char* out, std::size_t n) {
  const la_ssize_t got = ::archive_read_data(a_, out, n);
  if (got < 0) {
    members_.Failed(DataFailure(a_));
    return -1;
  }
  return got;
}

bool MemberSource::ReadAt(std::int64_t offset, char* out, std::size_t n) const {
  std::string why;
  struct archive* a = OpenReader(members_.path(), why);
  if (!a) {
    members_.Failed(why);
    return false;
  }
  bool ok = true;
  for (std::size_t h = 0; h < header_ && ok; ++h) {
    struct archive_entry* entry = nullptr;
    const Utf8Names names;
    ok = ::archive_read_next_header(a, &entry) >= ARCHIVE_WARN;
  }
  std::vector<char> skip(ok ? kBlock : 0);
  while (ok && offset > 0) {
    const la_ssize_t got =
        ::archive_read_data(a, skip.data(), std::min<std::size_t>(kBlock, static_cast<std::size_t>(offset)));
    ok = got > 0;
    offset -= got > 0 ? got : 0;
  }
  while (ok && n > 0) {
    const la_ssize_t got = ::archive_read_data(a, out, n);
    ok = got > 0;
    if (ok) {
      out += got;
      n -= static_cast<std::size_t>(got);
    }
  }
  if (!ok) members_.Failed(DataFailure(a));
  ::archive_read_free(a);
  return ok;
}

}  // namespace

std::unique_ptr<engine::MemberList> OpenMembers(const std::string& path, const std::string& shownArchive) {
  return std::make_unique<Members>(path, shownArchive);
}

engine::ArchiveAccess Access() {
  engine::ArchiveAccess access;
  access.holds = [](const engine::RegisteredEntry& entry) { return IsArchivePath(entry.path); };
  access.open = [](const engine::RegisteredEntry& entry) { return OpenMembers(entry.path, engine::EntryName(entry)); };
  return access;
}

}  // namespace logven::archive
