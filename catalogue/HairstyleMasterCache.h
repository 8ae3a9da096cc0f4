#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Masters read once and kept while they are asked for again: a presentation or a comparison
// draws the album's looks, mostly of the same few hairstyles. At most Capacity masters are
// kept (about 4.5 MB each); the one asked for least recently goes first.
class HairstyleMasterCache
{
public:
    static constexpr int Capacity = 10;

    // The master beside the bitmap `bitmapPath` (HairstyleMaster::loadMaster); null when there
    // is none. A file that has none is remembered as such too.
    QImage master(const QString &bitmapPath);

private:
    struct Entry
    {
        QString path;
        QImage master;
    };
    std::vector<Entry> m_entries; // least recently asked for first
};
