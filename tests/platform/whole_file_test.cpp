// WriteWholeFile where writing fails part way, and what a replaced file
// keeps. The failures come from a file size limit, as a full disk would
// give them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "../file_size_limit.h"
#include "platform/whole_file.h"

// Texts in failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

QByteArray Bytes(qsizetype size, char seed) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
  return bytes;
}

QByteArray Read(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool Write(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList Entries(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// 4 KB may be written, no more. A picture under 16 KB is the one QSaveFile
// kept in its buffer and then renamed over the old file cut short.
TEST(WriteWholeFile, AWriteThatFailsPartWayLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    qsizetype size;
    bool overAFile;
  };
  const Case cases[] = {
      {"a small picture over a file", 6'000, true},
      {"a large picture over a file", 300'000, true},
      {"a small picture, a new name", 6'000, false},
      {"a large picture, a new name", 300'000, false},
  };
  const QByteArray old = Bytes(5'000, 'k');
  const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString name = dir.filePath("keep.png");
    if (c.overAFile) {
      ASSERT_TRUE(Write(name, old));
    }
    QString reason;
    bool written;
    {
      const FileSizeLimit limit(4096);
      written = platform::WriteWholeFile(name, Bytes(c.size, 'p'), reason);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, tooLarge);
    if (c.overAFile) {
      EXPECT_EQ(Read(name), old);
      EXPECT_EQ(Entries(dir), QStringList{"keep.png"});
    } else {
      EXPECT_EQ(Entries(dir), QStringList{});
    }
  }
}

// The file a link names is replaced, and the link stays a link; a replaced
// file keeps its permissions.
TEST(WriteWholeFile, FollowsLinksAndKeepsPermissions) {
  QTemporaryDir dir;
  const QString file = dir.filePath("picture.png");
  const QString link = dir.filePath("link.png");
  ASSERT_TRUE(Write(file, "old"));
  ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  ASSERT_TRUE(QFile::link(file, link));
  QString reason;
  ASSERT_TRUE(platform::WriteWholeFile(link, "new", reason)) << reason.toStdString();
  EXPECT_EQ(Read(file), "new");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  struct stat status;
  ASSERT_EQ(stat(QFile::encodeName(file).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(dir), (QStringList{"link.png", "picture.png"}));
}

// A file the user made read-only is refused, not renamed over (root may
// write anything, so this holds for the others).
TEST(WriteWholeFile, ReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
  QTemporaryDir dir;
  const QString file = dir.filePath("picture.png");
  ASSERT_TRUE(Write(file, "old"));
  ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
  QString reason;
  EXPECT_FALSE(platform::WriteWholeFile(file, "new", reason));
  EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(EACCES)));
  EXPECT_EQ(Read(file), "old");
}

}  // namespace
