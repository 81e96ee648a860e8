/*
 * Prints so that a PDF reaches its file name only after it has been checked. PrintWhole sends the
 * printer's output to a file in memory, reads it back with ReadAll, tests it with IsWholePdf and
 * only then has it written under the real name. Any other kind of output is painted straight to
 * the printer. Each failure returns false with a reason.
 */
#include "whole_pdf.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QPrinter>
#include <cerrno>
#include <cstring>

#include "platform/whole_file.h"

namespace utracciax {

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// All that was written into the file behind `descriptor`, from its start.
bool ReadAll(int descriptor, QByteArray& bytes, int& error) {
  bytes.clear();
  char block[1 << 16];
  for (off_t offset = 0;;) {
    // The offset is explicit, so the descriptor's own position does not matter, and an interrupted
    // read repeats at the same place.
    const ssize_t got = ::pread(descriptor, block, sizeof block, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      return false;
    }
    if (got == 0) return true;
    bytes.append(block, got);
    offset += got;
  }
}

}  // namespace

bool IsWholePdf(const QByteArray& pdf) {
  if (!pdf.startsWith("%PDF-")) return false;
  const qsizetype start = pdf.lastIndexOf("startxref");
  if (start < 0) return false;
  // An ending "startxref 1234 %%EOF", whatever its line breaks, splits into three parts; byte 1234
  // must then lie before startxref and begin with "xref". A file cut short lacks this ending.
  const QList<QByteArray> tail = pdf.mid(start).simplified().split(' ');
  if (tail.size() != 3 || tail[2] != "%%EOF") return false;
  bool isNumber = false;
  const qlonglong table = tail[1].toLongLong(&isNumber);
  return isNumber && table >= 0 && table < start && pdf.mid(table, 4) == "xref";
}

bool PrintWhole(QPrinter& printer, const std::function<bool(QPrinter&)>& paint,
                QString& reason) {
  const QString fileName = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || fileName.isEmpty()) {
    if (paint(printer) && printer.printerState() != QPrinter::Error) return true;
    reason = QStringLiteral("la stampante non ha accettato il lavoro");
    return false;
  }

  // A file that lives in memory only: the printer opens it by its name under
  // /proc, as it would open any file.
  const int memory = ::memfd_create("tracciax-pdf", MFD_CLOEXEC);
  if (memory < 0) {
    reason = SystemReason(errno);
    return false;
  }
  printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memory));
  const bool painted = paint(printer) && printer.printerState() != QPrinter::Error;
  // Restored before any return, so the caller's printer keeps its file name after a failure too.
  printer.setOutputFileName(fileName);
  QByteArray pdf;
  int error = 0;
  // Must come before the close, since the memory file vanishes with its last descriptor.
  const bool read = ReadAll(memory, pdf, error);
  ::close(memory);
  if (!read) {
    reason = SystemReason(error);
    return false;
  }
  if (!painted || !IsWholePdf(pdf)) {
    reason = QStringLiteral("il PDF non è stato prodotto per intero");
    return false;
  }
  return platform::WriteWholeFile(fileName, pdf, reason);
}

}  // namespace utracciax
