#pragma once

#include <QByteArray>
#include <QString>

namespace kelto::app {

// The draw database shipped inside the program: a decimal version text and a zip archive of
// the server's database files (see FORMAT.md). Either may be empty.
struct ShippedData {
  QByteArray version_text;
  QByteArray archive;

  // The program's resources :/kelto/shipped/version and :/kelto/shipped/data.
  static ShippedData FromResources();
};

// The integer in <folder>/version; 0 when the file is missing or does not parse.
int readVersion(const QString& folder);
// Replaces <folder>/version with the decimal text of `version`; throws kelto::Error on failure.
void writeVersion(const QString& folder, int version);
// The decimal integer of a version text, surrounding white space allowed; 0 otherwise.
int ParseVersion(const QByteArray& text);

enum class Unpack { kNothingShipped, kUpToDate, kUnpacked };

// Unpacks the shipped archive into `target` when its version is above the one stored there,
// then stores the new version. A shipped draw database over an existing one is merged into it:
// its rows replace the shipped or local ones of the same issue, while draws synchronised from
// the data server (since > 0) and draws past the shipment stay. Creates `target` (one level) when missing. Entries whose path
// would leave `target` (absolute, "..", "\") refuse the whole archive before anything is
// written. Throws kelto::Error when the archive is refused, unreadable or cannot be written;
// the stored version is then unchanged, so the next start tries again.
Unpack checkData(const QString& target, const ShippedData& shipped);

}  // namespace kelto::app
