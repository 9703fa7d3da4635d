#include "platform/qt/qt_resources.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace coilix {

namespace {

std::string lowerCase(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

const Bitmap& QtResources::bitmap(std::string_view name) {
    if (auto found = bitmaps_.find(name); found != bitmaps_.end()) return *found->second;
    const std::string key = lowerCase(name);
    if (auto found = bitmaps_.find(key); found != bitmaps_.end()) return *found->second;
    const QString file = QString::fromStdString(key);
    QImage image(QStringLiteral(":/sprites/%1.png").arg(file));
    if (image.isNull()) throw std::runtime_error("Missing picture resource " + key);
    // Drawn for high-density screens at twice the size; without one the picture is scaled.
    QImage image2x(QStringLiteral(":/sprites/%1@2x.png").arg(file));
    if (!image2x.isNull()) image2x = image2x.convertToFormat(QImage::Format_RGB32);
    auto& slot = bitmaps_[key];
    slot =
        std::make_unique<QtBitmap>(image.convertToFormat(QImage::Format_RGB32), std::move(image2x));
    return *slot;
}

std::vector<std::uint8_t> QtResources::text(const std::string& name) {
    QFile file(QStringLiteral(":/%1.txt").arg(QString::fromStdString(lowerCase(name))));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("Missing text resource " + name);
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

}  // namespace coilix
