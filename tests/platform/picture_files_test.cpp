// Whole-file writes: a file is replaced whole; a device or a pipe is
// written straight and keeps its place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/picture_files.h"

namespace {

TEST(WriteWholeFile, ReplacesAFileWhole) {
  QTemporaryDir dir;
  const QString name = dir.filePath("picture.png");
  QString reason;
  ASSERT_TRUE(platform::WriteWholeFile(name, QByteArray(1000, 'a'), reason)) << reason.toStdString();
  ASSERT_TRUE(platform::WriteWholeFile(name, QByteArray("short"), reason)) << reason.toStdString();
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("short"));
}

TEST(WriteWholeFile, FailsWhereNoFileCanBeMade) {
  QTemporaryDir dir;
  QString reason;
  EXPECT_FALSE(platform::WriteWholeFile(dir.filePath("no/such/folder/p.png"), "x", reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_FALSE(platform::WriteWholeFile(dir.path(), "x", reason));  // a folder
}

// Renamed over, a named pipe (or /dev/stdout, /dev/null as root) would
// become a plain file. Its reader is open first, so the write does not wait.
TEST(WriteWholeFile, WritesIntoANamedPipeAndLeavesItThere) {
  QTemporaryDir dir;
  const QByteArray name = QFile::encodeName(dir.filePath("pipe"));
  ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
  const int reader = open(name.constData(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  QString reason;
  EXPECT_TRUE(platform::WriteWholeFile(QFile::decodeName(name), "picture", reason))
      << reason.toStdString();
  char buffer[16] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "picture");
  close(reader);
  struct stat status;
  ASSERT_EQ(stat(name.constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

}  // namespace
