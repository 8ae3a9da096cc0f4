#pragma once

#include "fitting/FaceFinder.h"

#include <QString>
#include <memory>

// The face finder of the program: OpenCV's Haar cascades (face, then eyes with or without
// glasses in the upper part of the face cut from the full-size picture), the mouth from the
// darkest row between the lips. A large picture is searched for the face on a reduced copy;
// eyes and mouth are measured at full size. The cascades are read at the first search, not
// before. The only file that includes OpenCV is its implementation.
class OpenCvFaceFinder : public FaceFinder
{
public:
    // The folder of OpenCV's cascade files (Debian's opencv-data).
    static QString defaultCascadeFolder();

    explicit OpenCvFaceFinder(const QString &cascadeFolder = defaultCascadeFolder());
    ~OpenCvFaceFinder() override;

    // Raises PlatformError naming the file when a cascade cannot be read.
    std::optional<FoundFace> find(const QImage &picture) override;

    // Reads the cascades now (a no-op once they are read); find() does it when needed.
    void loadCascades();

    // The face is searched on a copy whose longest side is at most about twice this.
    static constexpr int SearchSide = 400;

private:
    struct Cascades;
    QString m_folder;
    std::unique_ptr<Cascades> m_cascades;
};
