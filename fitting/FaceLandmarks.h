#pragma once

#include "fitting/FaceFinder.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The landmarks of one face, in the picture's own continuous pixel coordinates (pixel (i, j)
// covers [i, i + 1) x [j, j + 1)). "Left" and "right" are the picture's, not the sitter's.
struct FaceLandmarkSet
{
    // The 468 points of the face mesh in the standard order of its topology (x, y; the depth
    // is relative to the face's centre, in the same units as x). Index 1 is the nose tip,
    // 33/263 the outer eye corners, 13/14 the middle of the upper/lower lip's inner edge.
    std::vector<QPointF> mesh;
    std::vector<double> depth;

    QPointF leftPupil;  // the centre of the eye on the picture's left
    QPointF rightPupil; // the centre of the eye on the picture's right
    // Where the lips meet, from the mouth's corner on the picture's left to the one on its right.
    std::vector<QPointF> lipLine;
    // The face's outline: 36 points clockwise on screen, starting at the top of the forehead;
    // the jaw is the part from JawBegin to JawEnd (from the ear on the picture's right round the
    // chin to the ear on its left).
    std::vector<QPointF> outline;
    static constexpr int JawBegin = 8;
    static constexpr int JawEnd = 28;
    // Upper edges of the brows, from the outer end inwards.
    std::vector<QPointF> leftBrow;
    std::vector<QPointF> rightBrow;
    // The eyes' lid contours (16 points each), closed.
    std::vector<QPointF> leftEye;
    std::vector<QPointF> rightEye;

    QRectF box;          // the outline's bounding box
    double rollDegrees;  // the eye line's angle, clockwise on screen
    double presence = 0; // how sure the model is that this is a face, 0..1

    std::vector<QPointF> jaw() const;
    QPointF lipMiddle() const;
    // The same landmarks in a picture `factor` times as large.
    FaceLandmarkSet scaled(double factor) const;
    // The face as the face finder reports one.
    FoundFace asFoundFace() const;
};

// Finds a face in a picture and its landmarks with two small learned models (a face detector
// and the face mesh), run on the CPU. The models are read at the first search. One object is
// not to be used from two threads at once. OpenCV's dnn module stays inside the .cpp file.
class FaceLandmarks
{
public:
    // The folder the program's model files are installed in ("models" beside "data"); during
    // development the source tree's models/ folder when the working folder has none.
    static QString defaultModelFolder();

    explicit FaceLandmarks(const QString &modelFolder = defaultModelFolder());
    ~FaceLandmarks();
    FaceLandmarks(const FaceLandmarks &) = delete;
    FaceLandmarks &operator=(const FaceLandmarks &) = delete;

    // The largest face of the picture, or nothing when it holds none (or no pixels).
    // Raises PlatformError naming the file when a model cannot be read.
    std::optional<FaceLandmarkSet> find(const QImage &picture);

    // Reads the models now (a no-op once read).
    void load();

private:
    struct Models;
    QString m_folder;
    std::unique_ptr<Models> m_models;
};

// The face finder on the landmarks: finds turned, tilted and bearded faces that the eye
// cascades miss.
class LandmarkFaceFinder : public FaceFinder
{
public:
    explicit LandmarkFaceFinder(const QString &modelFolder = FaceLandmarks::defaultModelFolder())
        : m_landmarks(modelFolder)
    {}
    std::optional<FoundFace> find(const QImage &picture) override
    {
        const auto face = m_landmarks.find(picture);
        return face ? std::optional<FoundFace>(face->asFoundFace()) : std::nullopt;
    }

private:
    FaceLandmarks m_landmarks;
};
