/*
 * Holds a workbook's zip container as a list of named parts in memory. read loads every file entry
 * with libzip, zipBytes packs the parts back in their order into an in-memory zip with fixed
 * dates, and writeFileByRename puts bytes on disk through a temporary file and a rename. find and
 * remove work by exact name on that list.
 */
#include "sheet/Package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

#include "sheet/Error.h"

namespace sheet {

namespace fs = std::filesystem;

// A linear search that returns the first part of that name; the pointer stays valid only until
// parts is changed.
Part* Package::find(std::string_view name) {
  for (auto& part : parts)
    if (part.name == name) return &part;
  return nullptr;
}

const Part* Package::find(std::string_view name) const { return const_cast<Package*>(this)->find(name); }

void Package::remove(std::string_view name) {
  // Removes every part with that name, not only the first.
  std::erase_if(parts, [&](const Part& part) { return part.name == name; });
}

namespace {

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

std::string zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

Error unreadable(const fs::path& path, const std::string& detail) {
  return Error(Error::Kind::Unreadable, "无法读取工作簿文件 " + path.string() + "：" + detail);
}

}  // namespace

Package Package::read(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) throw Error(Error::Kind::MissingTemplate, "找不到模板文件 " + path.string());
  int code = 0;
  // On failure, zip_open leaves its error code in code, which zipErrorText turns into text.
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open(path.c_str(), ZIP_RDONLY, &code));
  if (!archive) throw unreadable(path, zipErrorText(code));
  Package package;
  zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), i, 0, &stat) != 0) throw unreadable(path, zip_strerror(archive.get()));
    // Sized from the entry's uncompressed size; the check after reading requires exactly that many
    // bytes.
    Part part{stat.name, std::string(stat.size, '\0')};
    if (part.name.ends_with('/')) continue;  // a folder entry carries nothing
    zip_file_t* file = zip_fopen_index(archive.get(), i, 0);
    if (!file) throw unreadable(path, zip_strerror(archive.get()));
    zip_int64_t got = zip_fread(file, part.bytes.data(), stat.size);
    zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) throw unreadable(path, part.name);
    package.parts.push_back(std::move(part));
  }
  return package;
}

std::string Package::zipBytes() const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) throw Error(Error::Kind::CannotWrite, "无法生成工作簿：" + std::string(zip_error_strerror(&error)));
  // The extra reference keeps the buffer alive after zip_close frees the archive, so the finished
  // zip can be read out below; the unique_ptr drops it on every exit.
  zip_source_keep(buffer);
  std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, &zip_source_free);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  auto fail = [&](const std::string& detail) { return Error(Error::Kind::CannotWrite, "无法生成工作簿：" + detail); };
  if (!archive) throw fail(zip_error_strerror(&error));
  // 2000-01-01 00:00 in DOS form: date = (year - 1980) << 9 | month << 5 | day.
  const zip_uint16_t dosDate = (20 << 9) | (1 << 5) | 1, dosTime = 0;
  for (const auto& part : parts) {
    // With freep 0 the source reads part.bytes in place, so the parts must stay unchanged until
    // zip_close below has written them.
    zip_source_t* source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
    zip_int64_t index = source ? zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // A source that was not added still belongs to the caller and is freed here; the archive is
      // discarded before throwing.
      if (source) zip_source_free(source);
      std::string detail = zip_strerror(archive);
      zip_discard(archive);
      throw fail(detail);
    }
    zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 9);
    zip_file_set_dostime(archive, index, dosTime, dosDate, 0);
  }
  // Compression happens here, when zip_close writes every entry into the buffer.
  if (zip_close(archive) != 0) {
    std::string detail = zip_strerror(archive);
    zip_discard(archive);
    throw fail(detail);
  }
  std::string bytes;
  zip_stat_t stat;
  // The buffer now holds the complete archive; it is opened as a source and copied out whole.
  if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0) throw fail("zip");
  bytes.resize(stat.size);
  zip_int64_t got = zip_source_read(buffer, bytes.data(), stat.size);
  zip_source_close(buffer);
  if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) throw fail("zip");
  return bytes;
}

namespace {

// ".<name>.xlsx.XXXXXX": the temporary file a save writes before its rename (mkstemp fills the six
// letters and digits).
bool isOurTemporary(const std::string& name) {
  constexpr size_t kRandom = 6;
  const std::string workbook = ".xlsx.";
  // At least 14 characters: the dot, one name character, ".xlsx." and six random ones, as in
  // ".book.xlsx.a1B2c3".
  if (name.size() < 1 + 1 + workbook.size() + kRandom || name[0] != '.') return false;
  const size_t random = name.size() - kRandom;
  if (name.compare(random - workbook.size(), workbook.size(), workbook) != 0) return false;
  for (size_t i = random; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// A save killed between writing its temporary file and the rename leaves that file behind; the
// next save into the folder removes it (the console saves one workbook at a time).
void removeStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  // Errors end or skip the scan silently, so leftover files never block a save.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statError;
    if (isOurTemporary(it->path().filename().string()) && it->is_regular_file(statError))
      fs::remove(it->path(), statError);
  }
}

}  // namespace

void writeFileByRename(const fs::path& target, std::string_view bytes) {
  auto cannotWrite = [&](int err) {
    return Error(Error::Kind::CannotWrite, "无法写入文件 " + target.string() + "：" + std::strerror(err));
  };
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  removeStaleTemporaries(folder);
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the XXXXXX in pattern in place and opens the new file exclusively.
  int fd = mkstemp(pattern.data());
  if (fd < 0) throw cannotWrite(errno);
  const fs::path temp = pattern;
  auto giveUp = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return cannotWrite(err);
  };
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A write interrupted by a signal is retried, and a partial write continues from where it
    // stopped.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw giveUp(errno);
    written += static_cast<size_t>(n);
  }
  // mkstemp creates the file readable by its owner only: a replaced file keeps its rights, a new
  // one gets the usual rw-r--r--.
  struct stat existing;
  mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  // fsync runs before the rename, so the target name never points at data that is not on disk.
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) throw giveUp(errno);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw cannotWrite(err);
  }
  // rename replaces the target in one step because the temporary file sits in the same folder, and
  // so on the same file system.
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw cannotWrite(err);
  }
  // The rename itself reaches the disk with the folder.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // Failing to open or sync the folder is ignored, since the file is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace sheet
