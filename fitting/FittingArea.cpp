#include "fitting/FittingArea.h"

#include "platform/JpegDecoder.h"
#include "platform/PhotoBackdrop.h"
#include "platform/PictureBox.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Widget coordinates stay well inside what Qt handles; the rectangles themselves are kept
// unbounded by the area.
constexpr int WidgetCoordinateLimit = 1 << 24;

// A guide line: a maroon bar that takes the presses over it and does nothing with them.
class GuideLine : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(128, 0, 0)); }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
};

// Places a layer or a guide line at its rectangle in the client coordinates.
void placeInClientArea(QWidget *widget, const LayerRect &rect)
{
    const auto position = [](int value) { return std::clamp(value, -WidgetCoordinateLimit, WidgetCoordinateLimit); };
    const auto extent = [](int value) { return std::clamp(value, 0, QWIDGETSIZE_MAX); };
    widget->setGeometry(position(rect.left), position(rect.top), extent(rect.width), extent(rect.height));
}

} // namespace

FittingArea::FittingArea(QWidget *parent)
    : QFrame(parent), m_photo(new PictureBox(this)), m_hairstyle(new PictureBox(this))
{
    setObjectName(QStringLiteral("Panel3"));
    // The bevel is the panel's own frame at the edge of the client rectangle: it is painted
    // first, and the layers and lines that reach the edge paint over it.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    QPalette workspace = palette();
    workspace.setColor(QPalette::Window, QColor(171, 171, 171)); // the application-workspace colour
    setPalette(workspace);
    setAutoFillBackground(true);

    m_photo->setObjectName(QStringLiteral("ImgFoto"));
    m_photo->setSmoothScaling(true);
    m_photo->setCursor(Qt::DragMoveCursor);
    m_photo->setMouseTracking(true);
    connect(m_photo, &PictureBox::pictureReplaced, this, &FittingArea::photoSceneChanged);
    placeInClientArea(m_photo, m_photoRect);

    m_hairstyle->setObjectName(QStringLiteral("ImgUces"));
    m_hairstyle->setTransparent(true);
    m_hairstyle->setCursor(Qt::PointingHandCursor);
    m_hairstyle->setMouseTracking(true);
    placeInClientArea(m_hairstyle, m_hairstyleRect);

    for (int k = 0; k < 3; ++k) {
        m_lines[k] = new GuideLine(this);
        m_lines[k]->setObjectName(QStringLiteral("Shape%1").arg(k + 1));
        placeInClientArea(m_lines[k], LayerGeometry::GuideLines[k]);
        m_lines[k]->hide();
    }
}

void FittingArea::setPhotoRect(const LayerRect &rect)
{
    m_photoRect = rect;
    placeInClientArea(m_photo, rect);
    photoSceneChanged();
}

void FittingArea::setPhotoDegrees(double degrees)
{
    m_photoDegrees = std::isfinite(degrees) ? degrees : 0;
    m_photo->setPaintsPicture(m_photoDegrees == 0);
    photoSceneChanged();
}

void FittingArea::setBackdropContinued(bool continued)
{
    if (continued == m_backdropContinued)
        return;
    m_backdropContinued = continued;
    photoSceneChanged();
}

void FittingArea::photoSceneChanged()
{
    m_scene = QImage();
    update();
}

QImage FittingArea::photoScene() const
{
    if (!m_scene.isNull())
        return m_scene;
    const QImage &photo = m_photo->picture();
    const QRectF rect(m_photoRect.left, m_photoRect.top, m_photoRect.width, m_photoRect.height);
    // An upright photo placed by hand is drawn by its own layer over the bare area.
    if (!m_backdropContinued && m_photoDegrees == 0)
        return QImage();
    if (photo.isNull() || !(rect.width() > 0) || !(rect.height() > 0) || width() <= 0 || height() <= 0)
        return QImage();
    const QSize reducedSize = PhotoBackdrop::reducedSize(size(), rect);
    if (m_reduced.isNull() || m_reducedKey != photo.cacheKey() || m_reduced.size() != reducedSize) {
        m_reduced = PhotoBackdrop::reduced(photo, reducedSize);
        m_reducedKey = photo.cacheKey();
    }
    m_scene = PhotoBackdrop::renderReduced(size(), m_reduced, rect, m_photoDegrees);
    if (m_photoDegrees != 0 && !m_scene.isNull()) {
        QPainter painter(&m_scene);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(rect.center());
        painter.rotate(m_photoDegrees);
        painter.translate(-rect.center());
        painter.drawImage(rect, m_reduced);
    }
    return m_scene;
}

void FittingArea::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const QImage scene = photoScene();
    if (scene.isNull())
        return;
    // Over the bevel too, as a layer that reaches the edge paints over it.
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, scene);
}

void FittingArea::setHairstyleRect(const LayerRect &rect)
{
    m_hairstyleRect = rect;
    placeInClientArea(m_hairstyle, rect);
}

void FittingArea::setLayerRect(FittingLayer which, const LayerRect &rect)
{
    if (which == FittingLayer::Photo)
        setPhotoRect(rect);
    else
        setHairstyleRect(rect);
}

void FittingArea::setGuideLinesVisible(bool visible)
{
    for (QWidget *line : m_lines)
        line->setVisible(visible);
}

QImage FittingArea::bundledPhoto(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    try {
        return JpegDecoder::decode(file.readAll());
    } catch (const PlatformError &) {
        return QImage();
    }
}
