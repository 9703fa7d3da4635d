/*
 * Converts a settings record to and from a fixed run of bytes. Encoder and decoder must take the
 * same fields in the same order and widths, since nothing in the bytes marks a field.
 */
#include "settings/settings_record.h"

#include "core/arith.h"
#include "core/byte_io.h"

namespace coilix {

TSettings defaultSettings() {
    // Fields not set below keep their zero initialisers, which leaves the cheats off.
    TSettings record;
    record.soundOn = 0;
    record.speedDelay = 500;
    record.cursorsOn = 1;
    record.language = Language::English;
    return record;
}

std::vector<std::uint8_t> encodeSettings(const TSettings& r) {
    ByteWriter out;
    for (std::uint8_t flag :
         {r.autopilot1, r.autopilot2, r.morePoints, r.passWalls, r.passSelf, r.noGrowth,
          r.pauseNoClear, r.pauseSpeedChange, r.fullScreen, r.superWins, r.soundOn, r.unused11}) {
        out.u8(flag);
    }
    out.i32(r.speedDelay);
    out.u8(r.cursorsOn);
    // These fill bytes 17 to 19, so language starts at 20.
    for (std::uint8_t b : r.unused17) out.u8(b);
    out.i32(static_cast<std::int32_t>(r.language));
    out.i32(r.gameSeconds);
    out.i32(r.gameDistance);
    const SystemTime& t = r.lastReportDate;
    for (std::uint16_t field :
         {t.year, t.month, t.dayOfWeek, t.day, t.hour, t.minute, t.second, t.milliseconds}) {
        out.u16(field);
    }
    // Bytes 48 to 98: one for the length, 50 for the characters; ratingSent follows at 99.
    out.shortString(r.installId, kInstallIdCapacity);
    out.u8(r.ratingSent);
    return out.take();
}

TSettings decodeSettings(std::span<const std::uint8_t> bytes) {
    // The span must hold at least 100 bytes, or first() is undefined.
    ByteReader in(bytes.first(kSettingsRecordSize));
    TSettings r;
    for (std::uint8_t* flag : {&r.autopilot1, &r.autopilot2, &r.morePoints, &r.passWalls,
                               &r.passSelf, &r.noGrowth, &r.pauseNoClear, &r.pauseSpeedChange,
                               &r.fullScreen, &r.superWins, &r.soundOn, &r.unused11}) {
        *flag = in.u8();
    }
    r.speedDelay = in.i32();
    r.cursorsOn = in.u8();
    for (std::uint8_t& b : r.unused17) b = in.u8();
    r.language = static_cast<Language>(in.i32());
    r.gameSeconds = in.i32();
    r.gameDistance = in.i32();
    SystemTime& t = r.lastReportDate;
    for (std::uint16_t* field : {&t.year, &t.month, &t.dayOfWeek, &t.day, &t.hour, &t.minute,
                                 &t.second, &t.milliseconds}) {
        *field = in.u16();
    }
    r.installId = in.shortString(kInstallIdCapacity);
    r.ratingSent = in.u8();
    return r;
}

int speedOf(const TSettings& record) {
    // A delay of 500 gives (1000 - 500) / 10 = 50. In 64 bits the subtraction cannot overflow,
    // even for the lowest delay a file can hold.
    return roundDiv(1000 - std::int64_t{record.speedDelay}, 10);
}

}  // namespace coilix
