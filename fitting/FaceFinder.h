#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <optional>

// A face found in a picture, in the picture's own pixel coordinates (continuous: pixel (i, j)
// covers [i, i + 1) x [j, j + 1)).
struct FoundFace
{
    QRectF box;       // the face's box
    QPointF leftEye;  // the eye on the picture's left (the sitter's right eye)
    QPointF rightEye; // the eye on the picture's right
    QPointF mouth;    // the middle of the line between the lips
    // The eye line's angle, clockwise on screen, where a finder measures it better than the
    // two eyes alone do.
    std::optional<double> rollDegrees = std::nullopt;
    double mouthY() const { return mouth.y(); }
    QPointF eyeMiddle() const { return (leftEye + rightEye) / 2; }
};

// Finds the face of a portrait: the largest face in the picture that has a pair of eyes.
// Tests stand in for it; the program uses OpenCvFaceFinder.
class FaceFinder
{
public:
    virtual ~FaceFinder() = default;

    // Nothing when the picture holds no face with a pair of eyes (or no pixels at all).
    // Raises PlatformError when the finder itself cannot work (its data files missing).
    virtual std::optional<FoundFace> find(const QImage &picture) = 0;
};
