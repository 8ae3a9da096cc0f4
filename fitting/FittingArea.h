#pragma once

#include "fitting/FittingCommands.h"
#include "fitting/LayerDrag.h"
#include "fitting/LayerRect.h"

#include <QFrame>
#include <QImage>

class PictureBox;

// The fitting area: the photo layer, the hairstyle layer over it and the three guide lines
// over both. The layers' rectangles are kept here exactly as the commands leave them, in
// the coordinates of the area's whole client rectangle, whose edge carries a lowered
// one-pixel bevel under the layers; the layer widgets mirror them, a zero or negative width
// or height showing nothing. Parts outside the client rectangle are clipped by the area.
class FittingArea : public QFrame, public FittingLayers
{
    Q_OBJECT

public:
    explicit FittingArea(QWidget *parent = nullptr);

    PictureBox *photoLayer() const { return m_photo; }
    PictureBox *hairstyleLayer() const { return m_hairstyle; }
    PictureBox *layer(FittingLayer which) const { return which == FittingLayer::Photo ? m_photo : m_hairstyle; }
    // Shape1, Shape2, Shape3 for index 0, 1, 2.
    QWidget *guideLine(int index) const { return m_lines[index]; }

    LayerRect photoRect() const { return m_photoRect; }
    LayerRect hairstyleRect() const { return m_hairstyleRect; }
    LayerRect layerRect(FittingLayer which) const override
    {
        return which == FittingLayer::Photo ? m_photoRect : m_hairstyleRect;
    }
    void setPhotoRect(const LayerRect &rect);
    void setHairstyleRect(const LayerRect &rect);
    void setLayerRect(FittingLayer which, const LayerRect &rect) override;

    void setGuideLinesVisible(bool visible);

    // The photo layer turned clockwise about its rectangle's centre, in degrees; the area
    // draws a turned photo itself, smoothly.
    double photoDegrees() const override { return m_photoDegrees; }
    void setPhotoDegrees(double degrees) override;
    bool backdropContinued() const override { return m_backdropContinued; }
    void setBackdropContinued(bool continued) override;

    // What the area shows under the hairstyle at its client size: the photo's backdrop
    // continued where the photo leaves the area uncovered, and a turned photo. Null while
    // the photo layer has no picture or draws nothing.
    QImage photoScene() const;

    // The photo shown at start, decoded from the application's resources (empty when it
    // cannot be read).
    static QImage bundledPhoto(const QString &resource);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void photoSceneChanged();

    PictureBox *m_photo;
    PictureBox *m_hairstyle;
    QWidget *m_lines[3];
    LayerRect m_photoRect = LayerGeometry::PhotoStart;
    LayerRect m_hairstyleRect = LayerGeometry::HairstyleStart;
    double m_photoDegrees = 0;
    bool m_backdropContinued = false;
    // The photo reduced for the scene, for the picture (cache key) and size it was made for.
    mutable QImage m_reduced;
    mutable qint64 m_reducedKey = 0;
    mutable QImage m_scene;
};
