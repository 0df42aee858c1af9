/*
 * Encodes the image into an in-memory PNG, then hands those bytes to the shared file writer; each
 * failure is reported on stderr and returns false.
 */
#include "cli/png_output.h"

#include <QBuffer>

#include "base/text_file.h"
#include "cli/command.h"

bool writePngFile(const QImage& image, const QString& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // A null image is refused here without trying to encode it.
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    cliError(QStringLiteral("ledsign-cli: cannot encode the image for \"%1\"").arg(path));
    return false;
  }
  const QString error = textfile::writeBytes(path, png);
  if (!error.isEmpty()) {
    cliError(QStringLiteral("ledsign-cli: %1").arg(error));
    return false;
  }
  return true;
}
