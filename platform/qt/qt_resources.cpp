/*
 * Finds pictures and texts among the resources compiled into the program. Pictures are kept in a
 * map under their lower-case names, and a reference handed out stays good until release() erases
 * that entry, since the map owns each bitmap through a pointer and may grow without moving it.
 * Texts are not kept: each call reads the bytes again.
 */
#include "platform/qt/qt_resources.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace coilix {

namespace {

std::string lowerCase(std::string_view name) {
    std::string lower(name);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

const Bitmap& QtResources::bitmap(std::string_view name) {
    // The name as given is tried first, which needs no new string: "title" is found here, "TITLE"
    // only by the second lookup.
    if (auto found = bitmaps_.find(name); found != bitmaps_.end()) return *found->second;
    const std::string key = lowerCase(name);
    if (auto found = bitmaps_.find(key); found != bitmaps_.end()) return *found->second;
    const QString file = QString::fromStdString(key);
    // The sprites first, then the larger pictures of the start-up screens.
    QString folder = QStringLiteral(":/sprites/");
    QImage image(folder + file + QStringLiteral(".png"));
    if (image.isNull()) {
        folder = QStringLiteral(":/pictures/");
        image = QImage(folder + file + QStringLiteral(".png"));
    }
    // Thrown before the map gets an entry, so a missing name leaves no null pointer for a later
    // lookup to follow.
    if (image.isNull()) throw std::runtime_error("Missing picture resource " + key);
    // Drawn for high-density screens at twice the size; without one the picture is scaled.
    QString path2x = folder + file + QStringLiteral("@2x.png");
    if (!QFile::exists(path2x)) path2x.clear();
    auto& slot = bitmaps_[key];
    slot =
        std::make_unique<QtBitmap>(image.convertToFormat(QImage::Format_RGB32), std::move(path2x));
    return *slot;
}

void QtResources::release(std::string_view name) {
    bitmaps_.erase(lowerCase(name));
}

// Texts are found whatever the case of their names: "License_EN" is ":/License_EN.txt", and
// "TITLE" is ":/title.txt".
std::vector<std::uint8_t> QtResources::text(const std::string& name) {
    const QString wanted = QString::fromStdString(name) + QStringLiteral(".txt");
    QString path = QStringLiteral(":/") + wanted;
    if (!QFile::exists(path)) {
        // The folder is listed only when the exact name is missing. Without a match the path stays
        // as it was, and opening it below fails with the exception.
        const QStringList names = QDir(QStringLiteral(":/")).entryList(QDir::Files);
        for (const QString& candidate : names) {
            if (candidate.compare(wanted, Qt::CaseInsensitive) == 0) {
                path = QStringLiteral(":/") + candidate;
                break;
            }
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("Missing text resource " + name);
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

}  // namespace coilix
