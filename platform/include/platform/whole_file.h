// Files the programs write, replaced whole or not at all. Everything they
// save (pictures, printed PDFs) goes through here, so a write that fails half
// way can never leave a cut-short file where a good one stood.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes `bytes` to `fileName`: into a new temporary file in the same
// folder, checking every write, then forcing it to the disk, and only when
// all of that succeeded renaming it over the name. On any failure the
// temporary file is removed and an existing file stays byte for byte as it
// was. A symbolic link is followed, so the file it names is replaced and the
// link stays; an existing file keeps its permissions, and one that may not
// be written is not replaced. A name that exists and is no regular file (a
// device, a named pipe) cannot be replaced: it is written straight. On
// failure gives false and the system's reason ("No space left on device")
// in `reason`.
bool WriteWholeFile(const QString& fileName, const QByteArray& bytes, QString& reason);

}  // namespace platform
