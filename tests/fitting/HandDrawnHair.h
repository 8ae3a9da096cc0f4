#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include <vector>

// Hair outlines drawn by hand on the aligned test portraits (tests/fitting/portraits), whose
// eyes, mouth and nose lie where a hairstyle bitmap expects them.
// Hand-drawn hair outlines of the aligned portraits (traced on a 3x enlargement).
inline const std::vector<QPointF> AstronautHair = {
    {120, 40},  {130, 41},  {140, 44},  {150, 47},    {160, 51},  {170, 55},  {180, 60},  {190, 67},  {200, 77},
    {205, 87},  {210, 100}, {215, 115}, {218, 130},   {218, 150}, {216, 160}, {212, 172}, {206, 185}, {198, 195},
    {188, 199}, {182, 195}, {180, 180}, {177.5, 160}, {176, 147}, {172, 140}, {165, 137}, {160, 135}, {150, 131},
    {140, 129}, {130, 129}, {120, 130}, {110, 129},   {100, 127}, {90, 126},  {80, 125},  {70, 125},  {60, 125},
    {55, 126},  {53, 140},  {52, 160},  {52, 175},    {53, 198},  {47, 192},  {40, 182},  {33, 177},  {25, 170},
    {18, 160},  {16, 150},  {15, 130},  {16, 110},    {20, 97},   {30, 89},   {40, 82},   {50, 77},   {60, 70},
    {70, 57},   {80, 51},   {90, 49},   {100, 46},    {110, 44}};
// Her cap with the white hair below it.
inline const std::vector<QPointF> GraceHopperHair = {
    {110, 52},  {127, 53},  {147, 63},  {167, 77},  {173, 90},  {183, 95},  {185, 110}, {185, 133}, {185, 150},
    {186, 165}, {185, 187}, {182, 205}, {178, 220}, {173, 233}, {170, 230}, {172, 215}, {174, 200}, {174, 185},
    {172, 165}, {170, 155}, {165, 145}, {150, 142}, {133, 140}, {110, 139}, {90, 140},  {70, 142},  {57, 145},
    {52, 150},  {50, 165},  {50, 185},  {52, 200},  {55, 215},  {53, 220},  {48, 212},  {45, 200},  {43, 180},
    {41, 160},  {40, 140},  {38, 117},  {42, 103},  {50, 93},   {55, 88},   {62, 77},   {77, 63},   {93, 55}};

inline QImage outline(QSize size, const std::vector<QPointF> &points)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    return mask;
}
