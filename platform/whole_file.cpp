#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

// Written on the system's own calls rather than QSaveFile: QSaveFile keeps a
// write under 16 KB in its buffer, and when the flush at commit() fails (a
// full disk, a file size limit) Qt 6.4 renames the cut-short temporary file
// over the old one all the same. Here every call's result is checked.

namespace platform {

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// 0, or the errno of the write that failed. A write may take fewer bytes
// than asked (the last ones before a size limit); the next one then tells
// why it takes none.
int WriteAll(int descriptor, const QByteArray& bytes) {
  const char* data = bytes.constData();
  std::size_t left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t written = ::write(descriptor, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

// The file `fileName` stands for once its symbolic links are followed (as
// far as they lead: a link to a file not yet made names that file).
QString FinalName(const QString& fileName) {
  QFileInfo file(fileName);
  for (int depth = 0; depth < 40 && file.isSymLink(); ++depth)
    file.setFile(file.symLinkTarget());
  return file.filePath();
}

// A device or a pipe is opened as it is: never created, never truncated.
bool WriteStraight(const QByteArray& path, const QByteArray& bytes, QString& reason) {
  const int descriptor = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) {
    reason = SystemReason(errno);
    return false;
  }
  int error = WriteAll(descriptor, bytes);
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) reason = SystemReason(error);
  return error == 0;
}

// A new file in `folder` with a name no other file has, created for us
// alone (O_EXCL), hidden and short so that any folder takes it. Gives its
// descriptor, or -1 with errno set.
int CreateTemporary(const QString& folder, mode_t mode, QByteArray& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = QStringLiteral("/.tracciax-%1")
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    path = QFile::encodeName(folder + name);
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

}  // namespace

bool WriteWholeFile(const QString& fileName, const QByteArray& bytes, QString& reason) {
  const QString finalName = FinalName(fileName);
  const QByteArray path = QFile::encodeName(finalName);
  struct stat existing;
  const bool exists = ::stat(path.constData(), &existing) == 0;
  // A device or a pipe (/dev/stdout, a named pipe) cannot be replaced, and a
  // file renamed over its name would take its place. A folder fails here too,
  // with its own reason.
  if (exists && !S_ISREG(existing.st_mode)) return WriteStraight(path, bytes, reason);
  // Renaming over a file the user has made read-only would undo that.
  if (exists && ::access(path.constData(), W_OK) != 0) {
    reason = SystemReason(errno);
    return false;
  }

  // A new file gets the usual permissions (0666 less the umask); a replaced
  // one keeps its own, which the temporary file takes before its first
  // byte, so nobody else may read it meanwhile.
  QByteArray temporary;
  const int descriptor =
      CreateTemporary(QFileInfo(finalName).absolutePath(), exists ? 0600 : 0666, temporary);
  if (descriptor < 0) {
    reason = SystemReason(errno);
    return false;
  }
  // Permissions are kept as far as the file system keeps any (FAT keeps
  // none): a failure there loses no byte, so it stops nothing.
  if (exists) static_cast<void>(::fchmod(descriptor, existing.st_mode & 07777));

  // The disk may take the bytes and refuse them only when they are forced
  // out (a full disk on NFS, delayed allocation): fsync and close count as
  // writes.
  int error = WriteAll(descriptor, bytes);
  if (error == 0 && ::fsync(descriptor) != 0) error = errno;
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.constData(), path.constData()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.constData());
    reason = SystemReason(error);
    return false;
  }
  return true;
}

}  // namespace platform
