// The one file that includes OpenCV for the hair mask and its fill.
#include "fitting/OwnHair.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <algorithm>
#include <cmath>

namespace {

// A copy of the picture as 8-bit RGB.
cv::Mat toMat(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    cv::Mat mat(rgb.height(), rgb.width(), CV_8UC3);
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), static_cast<size_t>(rgb.width()) * 3, mat.ptr<uchar>(y));
    return mat;
}

QImage toImage(const cv::Mat &mat)
{
    const QImage::Format format = mat.type() == CV_8UC1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
    QImage image(mat.cols, mat.rows, format);
    const size_t rowBytes = static_cast<size_t>(mat.cols) * mat.elemSize();
    for (int y = 0; y < mat.rows; ++y)
        std::copy_n(mat.ptr<uchar>(y), rowBytes, image.scanLine(y));
    return image;
}

cv::Mat toGrey(const QImage &mask)
{
    const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
    cv::Mat mat(grey.height(), grey.width(), CV_8UC1);
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), static_cast<size_t>(grey.width()), mat.ptr<uchar>(y));
    return mat;
}

// The face's proportions at some scale, all measured in eye-to-mouth distances d. The head
// reaches well above and beside the face; the face's centre below the brows, with the eyes,
// nose and mouth in it, is never hair.
struct HeadModel
{
    double cx, eyeY, mouthY, d;

    explicit HeadModel(const FaceLines &face, double scale)
        : cx(face.centreX * scale), eyeY(face.eyeY * scale), mouthY(face.mouthY * scale),
          d((face.mouthY - face.eyeY) * scale)
    {
    }

    cv::RotatedRect head() const { return ellipse(0, -0.5, 1.85, 2.35); }
    cv::RotatedRect face() const { return ellipse(0, 0.45, 1.0, 1.45); }
    cv::RotatedRect core() const { return ellipse(0, 0.6, 0.75, 0.95); }
    // Above the forehead, where a head has hair if it has any.
    cv::RotatedRect crown() const { return ellipse(0, -1.25, 0.6, 0.3); }
    // Brows and eyes: an oval across the upper face, narrow at its ends where the temples'
    // hair comes down.
    cv::RotatedRect eyes() const { return ellipse(0, -0.02, 0.88, 0.4); }
    cv::Rect cheek(int side) const
    {
        return cv::Rect(cv::Point(px(side * 0.55 - 0.15), py(0.45)), cv::Point(px(side * 0.55 + 0.15), py(0.75)));
    }
    // Where hair is looked for: the head and below it down to the shoulders.
    cv::Rect zone(const cv::Size &picture) const
    {
        const cv::Rect r(cv::Point(px(-2.4), py(-3.1)), cv::Point(px(2.4), static_cast<int>(mouthY + 2.5 * d)));
        return r & cv::Rect(0, 0, picture.width, picture.height);
    }

    int px(double k) const { return static_cast<int>(std::lround(cx + k * d)); }
    int py(double k) const { return static_cast<int>(std::lround(eyeY + k * d)); }
    cv::RotatedRect ellipse(double dx, double dy, double rx, double ry) const
    {
        return cv::RotatedRect(cv::Point2f(static_cast<float>(cx + dx * d), static_cast<float>(eyeY + dy * d)),
                               cv::Size2f(static_cast<float>(2 * rx * d), static_cast<float>(2 * ry * d)), 0);
    }
};

cv::Mat filledEllipse(const cv::Size &size, const cv::RotatedRect &shape)
{
    cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
    cv::ellipse(mask, shape, cv::Scalar(255), cv::FILLED);
    return mask;
}

// Protected from any change: brows, eyes, nose and mouth.
cv::Mat protectedArea(const cv::Size &size, const HeadModel &model)
{
    cv::Mat mask = filledEllipse(size, model.core());
    cv::ellipse(mask, model.eyes(), cv::Scalar(255), cv::FILLED);
    return mask;
}

// Colour clusters of one class (hair, skin, backdrop) in Lab.
cv::Mat clusters(const cv::Mat &lab, const cv::Mat &where, int k)
{
    std::vector<cv::Vec3f> samples;
    const int total = cv::countNonZero(where);
    if (total == 0)
        return {};
    const int step = std::max(1, total / 3000);
    int seen = 0;
    for (int y = 0; y < lab.rows; ++y)
        for (int x = 0; x < lab.cols; ++x)
            if (where.at<uchar>(y, x) && seen++ % step == 0)
                samples.push_back(lab.at<cv::Vec3f>(y, x));
    k = std::min<int>(k, static_cast<int>(samples.size()));
    cv::Mat data(static_cast<int>(samples.size()), 3, CV_32F, samples.data());
    cv::Mat labels, centres;
    cv::setRNGSeed(7);
    cv::kmeans(data, k, labels, cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.5), 2,
               cv::KMEANS_PP_CENTERS, centres);
    return centres;
}

double nearest(const cv::Mat &centres, const cv::Vec3f &colour)
{
    double best = 1e30;
    for (int i = 0; i < centres.rows; ++i) {
        const cv::Vec3f c(centres.at<float>(i, 0), centres.at<float>(i, 1), centres.at<float>(i, 2));
        best = std::min(best, static_cast<double>(cv::norm(colour - c)));
    }
    return best;
}

cv::Vec3f meanOf(const cv::Mat &lab, const cv::Mat &where)
{
    const cv::Scalar m = cv::mean(lab, where);
    return cv::Vec3f(static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2]));
}

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

QImage OwnHairMask::atPhotoSize() const
{
    if (mask.isNull() || photoSize.isEmpty())
        return {};
    cv::Mat big;
    cv::resize(toGrey(mask), big, cv::Size(photoSize.width(), photoSize.height()), 0, 0, cv::INTER_LINEAR);
    cv::threshold(big, big, 127, 255, cv::THRESH_BINARY);
    return toImage(big);
}

namespace OwnHair {

std::optional<OwnHairMask> findHair(const QImage &photo, const FaceLines &face)
{
    if (photo.isNull() || photo.width() < 8 || photo.height() < 8)
        return std::nullopt;
    const int longSide = std::max(photo.width(), photo.height());
    const double scale = longSide <= WorkingSide ? 1.0 : static_cast<double>(WorkingSide) / longSide;
    const HeadModel model(face, scale);
    if (!(model.d >= 6))
        return std::nullopt;

    cv::Mat work;
    const cv::Mat full = toMat(photo);
    const cv::Size size(std::max(1, static_cast<int>(std::lround(photo.width() * scale))),
                        std::max(1, static_cast<int>(std::lround(photo.height() * scale))));
    if (scale < 1.0)
        cv::resize(full, work, size, 0, 0, cv::INTER_AREA);
    else
        work = full;
    if (model.cx < 0 || model.cx >= size.width || model.eyeY < 0 || model.mouthY >= size.height)
        return std::nullopt;

    // GrabCut inside the head's box: the head without the face is probably hair, the face
    // probably not, its centre and the box's edges certainly not.
    const cv::Rect zone = model.zone(size);
    const cv::Mat headMask = filledEllipse(size, model.head());
    const cv::Mat faceMask = filledEllipse(size, model.face());
    const cv::Mat protect = protectedArea(size, model);
    cv::Mat labels(size, CV_8UC1, cv::Scalar(cv::GC_BGD));
    labels(zone).setTo(cv::GC_PR_BGD);
    labels.setTo(cv::GC_PR_FGD, headMask & ~faceMask);
    labels.setTo(cv::GC_PR_BGD, faceMask);
    labels.setTo(cv::GC_BGD, filledEllipse(size, model.core()));
    labels.setTo(cv::GC_FGD, filledEllipse(size, model.crown()));
    {
        cv::Mat edge(size, CV_8UC1, cv::Scalar(255));
        edge(cv::Rect(2, 2, std::max(0, size.width - 4), std::max(0, size.height - 4))).setTo(0);
        labels.setTo(cv::GC_BGD, edge & ~headMask);
        cv::Mat zoneEdge(size, CV_8UC1, cv::Scalar(0));
        cv::rectangle(zoneEdge, zone, cv::Scalar(255), 2);
        labels.setTo(cv::GC_BGD, zoneEdge & ~headMask);
    }
    cv::Mat zoneLabels = labels(zone).clone();
    try {
        cv::Mat bgModel, fgModel;
        cv::grabCut(work(zone), zoneLabels, cv::Rect(), bgModel, fgModel, 3, cv::GC_INIT_WITH_MASK);
    } catch (const cv::Exception &) {
        return std::nullopt; // no samples of one of the two kinds: nothing to tell apart
    }
    cv::Mat hair = cv::Mat::zeros(size, CV_8UC1);
    hair(zone).setTo(255, (zoneLabels == cv::GC_FGD) | (zoneLabels == cv::GC_PR_FGD));
    hair.setTo(0, protect);
    cv::morphologyEx(hair, hair, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3)));

    // Colour classes: hair as GrabCut found it, skin from the cheeks and the face's centre,
    // backdrop from what lies outside the head.
    cv::Mat workF, lab;
    work.convertTo(workF, CV_32F, 1.0 / 255);
    cv::cvtColor(workF, lab, cv::COLOR_RGB2Lab);
    cv::Mat skinMask = filledEllipse(size, model.core());
    skinMask.setTo(0, hair);
    cv::Mat cheeks = cv::Mat::zeros(size, CV_8UC1);
    cheeks(model.cheek(-1) & cv::Rect(0, 0, size.width, size.height)).setTo(255);
    cheeks(model.cheek(1) & cv::Rect(0, 0, size.width, size.height)).setTo(255);
    cv::Mat backMask = cv::Mat::zeros(size, CV_8UC1);
    backMask(zone).setTo(255);
    backMask.setTo(0, hair | faceMask);
    cv::Mat hairNear;
    cv::dilate(hair, hairNear, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5)));
    backMask.setTo(0, hairNear);

    const int hairArea = cv::countNonZero(hair);
    const int ringArea = cv::countNonZero(headMask & ~faceMask);
    if (hairArea < 0.08 * ringArea || cv::countNonZero(cheeks) == 0)
        return std::nullopt; // bald, or the head holds no hair of its own colour
    const cv::Mat hairCentres = clusters(lab, hair, 5);
    const cv::Mat skinCentres = clusters(lab, skinMask | cheeks, 3);
    const cv::Mat backCentres = clusters(lab, backMask, 6);
    if (hairCentres.empty() || skinCentres.empty())
        return std::nullopt;

    // Hair of the skin's colour cannot be told from it: refuse rather than eat the forehead.
    // The crown, which is hair on any head that has some, shows it.
    const cv::Vec3f skinMean = meanOf(lab, cheeks);
    const cv::Mat crown = filledEllipse(size, model.crown());
    const cv::Vec3f crownMean = meanOf(lab, crown);
    int skinLike = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (crown.at<uchar>(y, x) && cv::norm(lab.at<cv::Vec3f>(y, x) - skinMean) < 15)
                ++skinLike;
    const double crownSkinLike = static_cast<double>(skinLike) / std::max(1, cv::countNonZero(crown));
    // Hair has a grain of strands; a bare crown is as smooth as the cheeks.
    cv::Mat lightness, smoothL, detail;
    cv::extractChannel(lab, lightness, 0);
    cv::GaussianBlur(lightness, smoothL, cv::Size(0, 0), 1.5);
    cv::absdiff(lightness, smoothL, detail);
    const double crownDetail = cv::mean(detail, crown)[0];
    const double cheekDetail = cv::mean(detail, cheeks)[0];
    if (cv::norm(crownMean - skinMean) < 15 || crownSkinLike > 0.4 || crownDetail < 0.6 * cheekDetail)
        return std::nullopt;

    // Growth from the hair found: neighbours nearer to a hair colour than to skin or backdrop,
    // down to the shoulders for long hair.
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
    cv::Mat allowed = cv::Mat::zeros(size, CV_8UC1);
    allowed(zone).setTo(255);
    allowed.setTo(0, protect);
    const int rounds = static_cast<int>(std::ceil(0.8 * model.d));
    for (int round = 0; round < rounds; ++round) {
        cv::Mat ring;
        cv::dilate(hair, ring, kernel);
        ring &= ~hair;
        ring &= allowed;
        int added = 0;
        for (int y = zone.y; y < zone.y + zone.height; ++y)
            for (int x = zone.x; x < zone.x + zone.width; ++x)
                if (ring.at<uchar>(y, x)) {
                    const cv::Vec3f c = lab.at<cv::Vec3f>(y, x);
                    const double toHair = nearest(hairCentres, c);
                    const double toOther =
                        std::min(nearest(skinCentres, c), backCentres.empty() ? 1e30 : nearest(backCentres, c));
                    if (toHair < toOther && toHair < 14) {
                        hair.at<uchar>(y, x) = 255;
                        ++added;
                    } else {
                        allowed.at<uchar>(y, x) = 0; // decided once
                    }
                }
        if (added == 0)
            break;
    }
    cv::morphologyEx(hair, hair, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5)));
    hair.setTo(0, protect);

    return OwnHairMask{toImage(hair), photo.size()};
}

QImage hideHair(const QImage &photo, const OwnHairMask &hair, const FaceLines &face)
{
    cv::Mat full = toMat(photo);
    if (hair.mask.isNull() || photo.size() != hair.photoSize)
        return toImage(full);
    const int longSide = std::max(photo.width(), photo.height());
    const double scale = longSide <= FillSide ? 1.0 : static_cast<double>(FillSide) / longSide;
    const cv::Size size(std::max(1, static_cast<int>(std::lround(photo.width() * scale))),
                        std::max(1, static_cast<int>(std::lround(photo.height() * scale))));
    const HeadModel model(face, scale);
    cv::Mat small;
    if (scale < 1.0)
        cv::resize(full, small, size, 0, 0, cv::INTER_AREA);
    else
        small = full;

    cv::Mat mask;
    cv::resize(toGrey(hair.mask), mask, size, 0, 0, cv::INTER_LINEAR);
    cv::threshold(mask, mask, 127, 255, cv::THRESH_BINARY);

    // The whole hair, grown a little toward the face and more outward, so no fringe of it
    // stays; the covered part too, or the fill would smear it in as a band.
    const double faceWidth = 2.0 * model.d;
    const int inward = std::max(1, static_cast<int>(std::lround(0.03 * faceWidth)));
    const int outward = std::max(2, static_cast<int>(std::lround(0.08 * faceWidth)));
    auto disc = [](int r) { return cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * r + 1, 2 * r + 1)); };
    cv::Mat grown, grownOut;
    cv::dilate(mask, grown, disc(inward));
    cv::dilate(mask, grownOut, disc(outward));
    grown |= grownOut & ~filledEllipse(size, model.face());
    const cv::Mat protect = protectedArea(size, model);
    grown.setTo(0, protect);
    if (cv::countNonZero(grown) == 0)
        return toImage(full);

    // Hair-coloured pixels left at the edge (shadows under the hair, wisps) would be carried
    // into the fill as dark smears: the grown hair takes them in while it borders any.
    {
        cv::Mat smallF, lab;
        small.convertTo(smallF, CV_32F, 1.0 / 255);
        cv::cvtColor(smallF, lab, cv::COLOR_RGB2Lab);
        cv::Mat cheeks = cv::Mat::zeros(size, CV_8UC1);
        for (int side : {-1, 1})
            cheeks(model.cheek(side) & cv::Rect(0, 0, size.width, size.height)).setTo(255);
        const cv::Vec3f hairMean = meanOf(lab, mask);
        const cv::Vec3f skinMean = meanOf(lab, cheeks);
        const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
        for (int round = 0; round < outward; ++round) {
            cv::Mat ring;
            cv::dilate(grown, ring, kernel);
            ring &= ~grown & ~protect;
            int added = 0;
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    if (ring.at<uchar>(y, x)) {
                        const cv::Vec3f c = lab.at<cv::Vec3f>(y, x);
                        if (cv::norm(c - hairMean) < 0.6 * cv::norm(c - skinMean) && c[0] < skinMean[0] - 10) {
                            grown.at<uchar>(y, x) = 255;
                            ++added;
                        }
                    }
            if (added == 0)
                break;
        }
    }

    cv::Mat filled;
    cv::inpaint(small, grown, filled, 3, cv::INPAINT_TELEA);
    // The fill streaks along the directions it was carried in; deep inside it is softened.
    cv::Mat distance;
    cv::distanceTransform(grown, distance, cv::DIST_L2, 3);
    {
        cv::Mat soft;
        const double sigma = std::max(1.0, 0.12 * model.d);
        cv::GaussianBlur(filled, soft, cv::Size(0, 0), sigma);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (grown.at<uchar>(y, x)) {
                    const double w = smoothstep(0, 2 * sigma, distance.at<float>(y, x));
                    cv::Vec3b &p = filled.at<cv::Vec3b>(y, x);
                    const cv::Vec3b &q = soft.at<cv::Vec3b>(y, x);
                    for (int c = 0; c < 3; ++c)
                        p[c] = cv::saturate_cast<uchar>(p[c] + (q[c] - p[c]) * w);
                }
    }

    // Skin grain, as strong as on the cheeks, where the fill came out skin-coloured: a plain
    // fill looks painted next to the photo's own grain.
    cv::Mat smallF, blurred;
    small.convertTo(smallF, CV_32F);
    cv::GaussianBlur(smallF, blurred, cv::Size(5, 5), 0);
    const cv::Mat grain = smallF - blurred;
    double grainSigma = 0;
    cv::Scalar skin(0, 0, 0);
    int cheekCount = 0;
    for (int side : {-1, 1}) {
        const cv::Rect cheek = model.cheek(side) & cv::Rect(0, 0, size.width, size.height);
        if (cheek.area() == 0)
            continue;
        cv::Scalar mean, sd;
        cv::meanStdDev(grain(cheek), mean, sd);
        grainSigma += (sd[0] + sd[1] + sd[2]) / 3;
        skin += cv::mean(small(cheek));
        ++cheekCount;
    }
    if (cheekCount > 0) {
        grainSigma /= cheekCount;
        skin /= cheekCount;
    }
    cv::Mat noise(size, CV_32F);
    cv::RNG rng(20261212);
    rng.fill(noise, cv::RNG::NORMAL, 0.0, std::min(grainSigma, 8.0));

    // Blend weight: 1 inside the grown hair, falling to 0 over its outer pixels, 0 outside.
    const double feather = std::max(1.5, static_cast<double>(inward));
    cv::Mat alpha(size, CV_32F, cv::Scalar(0));
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (grown.at<uchar>(y, x)) {
                alpha.at<float>(y, x) = static_cast<float>(smoothstep(0, feather, distance.at<float>(y, x)));
                cv::Vec3b &p = filled.at<cv::Vec3b>(y, x);
                const double away = std::sqrt(std::pow(p[0] - skin[0], 2) + std::pow(p[1] - skin[1], 2) +
                                              std::pow(p[2] - skin[2], 2));
                const double grainHere = noise.at<float>(y, x) * (1.0 - smoothstep(35, 60, away));
                for (int c = 0; c < 3; ++c)
                    p[c] = cv::saturate_cast<uchar>(p[c] + grainHere);
            }

    // Back at the photo's size, only inside the grown hair's box.
    const cv::Rect box = cv::boundingRect(grown);
    const double up = 1.0 / scale;
    const cv::Rect target = cv::Rect(cv::Point(static_cast<int>(std::floor(box.x * up)) - 1,
                                               static_cast<int>(std::floor(box.y * up)) - 1),
                                     cv::Point(static_cast<int>(std::ceil((box.x + box.width) * up)) + 1,
                                               static_cast<int>(std::ceil((box.y + box.height) * up)) + 1)) &
                            cv::Rect(0, 0, full.cols, full.rows);
    cv::Mat filledBig, alphaBig, grownBig;
    if (scale < 1.0) {
        // Maps of the box: target pixel centre -> small-picture coordinates.
        cv::Mat mapX(target.size(), CV_32F), mapY(target.size(), CV_32F);
        for (int x = 0; x < target.width; ++x)
            mapX.at<float>(0, x) = static_cast<float>((target.x + x + 0.5) * scale - 0.5);
        for (int y = 0; y < target.height; ++y)
            mapY.at<float>(y, 0) = static_cast<float>((target.y + y + 0.5) * scale - 0.5);
        for (int y = 1; y < target.height; ++y)
            mapX.row(0).copyTo(mapX.row(y));
        for (int x = 1; x < target.width; ++x)
            mapY.col(0).copyTo(mapY.col(x));
        cv::remap(filled, filledBig, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        cv::remap(alpha, alphaBig, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0));
        cv::remap(grown, grownBig, mapX, mapY, cv::INTER_NEAREST, cv::BORDER_CONSTANT, cv::Scalar(0));
    } else {
        filledBig = filled(target);
        alphaBig = alpha(target);
        grownBig = grown(target);
    }
    cv::Mat out = full(target);
    for (int y = 0; y < target.height; ++y) {
        cv::Vec3b *o = out.ptr<cv::Vec3b>(y);
        const cv::Vec3b *f = filledBig.ptr<cv::Vec3b>(y);
        const float *a = alphaBig.ptr<float>(y);
        const uchar *g = grownBig.ptr<uchar>(y);
        for (int x = 0; x < target.width; ++x)
            if (g[x] && a[x] > 0)
                for (int c = 0; c < 3; ++c)
                    o[x][c] = cv::saturate_cast<uchar>(o[x][c] + (f[x][c] - o[x][c]) * a[x]);
    }
    return toImage(full);
}

} // namespace OwnHair
