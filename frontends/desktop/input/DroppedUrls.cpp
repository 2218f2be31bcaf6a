/*
 * Turns a dropped list of addresses into local paths, giving up at the first address that does not
 * qualify, even if earlier ones did.
 */
#include "frontends/desktop/input/DroppedUrls.h"

#include <QUrl>

namespace desktop {

std::optional<std::vector<std::string>> LocalPathsOf(const QByteArray& uriList) {
  std::vector<std::string> paths;
  for (QByteArray line : uriList.split('\n')) {
    // Lines may end in "\r\n"; the "\r" left by the split goes here.
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
    if (!url.isLocalFile()) return std::nullopt;
    QString host = url.host();
    // A file address may name no host or "localhost", in either case of letters.
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) return std::nullopt;
    // The name's bytes as they were escaped, even where they are not UTF-8.
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty()) return std::nullopt;
    paths.push_back(path.toStdString());
  }
  if (paths.empty()) return std::nullopt;
  return paths;
}

}  // namespace desktop
