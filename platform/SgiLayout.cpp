#include "platform/SgiLayout.h"

#include "platform/PlatformError.h"

#include <QtEndian>

namespace SgiLayout {

namespace {

constexpr qint64 HeaderSize = 512;
constexpr quint16 Magic = 474;

[[noreturn]] void corrupt()
{
    throw PlatformError(QStringLiteral("Corrupt image (SGI row offsets)"));
}

// One row's run-length units from `at`: each unit's low seven bits count pixels, the high
// bit says whether they are copied (set) or one value repeated; a count of 0 ends the row.
void checkRow(const uchar *bytes, qint64 at, qint64 size, qint64 unit, qint64 width)
{
    qint64 pixels = 0;
    for (;;) {
        if (size - at < unit)
            corrupt();
        const unsigned code = unit == 1 ? bytes[at] : qFromBigEndian<quint16>(bytes + at);
        at += unit;
        const qint64 count = code & 0x7f;
        if (count == 0)
            break;
        pixels += count;
        if (pixels > width)
            corrupt();
        const qint64 follows = (code & 0x80) ? count * unit : unit;
        if (size - at < follows)
            corrupt();
        at += follows;
    }
    if (pixels != width)
        corrupt();
}

} // namespace

void check(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qint64 size = data.size();
    if (size < HeaderSize || qFromBigEndian<quint16>(bytes) != Magic || bytes[2] != 1)
        return;
    const qint64 unit = bytes[3];
    const qint64 width = qFromBigEndian<quint16>(bytes + 6);
    const qint64 rows = qint64(qFromBigEndian<quint16>(bytes + 8)) * qFromBigEndian<quint16>(bytes + 10);
    if ((unit != 1 && unit != 2) || width == 0 || rows == 0)
        return;
    const qint64 rowData = HeaderSize + 8 * rows;
    if (rowData > size)
        corrupt();
    for (qint64 row = 0; row < rows; ++row) {
        const qint64 offset = qFromBigEndian<quint32>(bytes + HeaderSize + 4 * row);
        if (offset < rowData || offset >= size)
            corrupt();
        checkRow(bytes, offset, size, unit, width);
    }
}

} // namespace SgiLayout
