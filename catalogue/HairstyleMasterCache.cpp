#include "catalogue/HairstyleMasterCache.h"

#include "catalogue/HairstyleMaster.h"

#include <algorithm>

QImage HairstyleMasterCache::master(const QString &bitmapPath)
{
    if (bitmapPath.isEmpty())
        return QImage();
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &entry) { return entry.path == bitmapPath; });
    if (found != m_entries.end()) {
        std::rotate(found, found + 1, m_entries.end());
        return m_entries.back().master;
    }
    if (m_entries.size() >= size_t(Capacity))
        m_entries.erase(m_entries.begin());
    m_entries.push_back({bitmapPath, HairstyleMaster::loadMaster(bitmapPath)});
    return m_entries.back().master;
}
