#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

// One picture of several snapshots side by side, for handing a client the looks to choose
// from: the snapshots in album order on a white sheet, each with its number "č. N" below it.
namespace ComparisonSheet {

constexpr int Margin = 8;       // around the sheet and between cells
constexpr int LabelHeight = 20; // the number's strip under each snapshot

// Columns of the grid for count snapshots: one row up to three, two by two for four, then
// rows of three.
int columns(int count);
QSize sheetSize(int count);
// Where the snapshot at position index (0-based, in sheet order) and its number strip lie.
QRect snapshotRect(int index, int count);
QRect labelRect(int index, int count);

// snapshots[i] is drawn unscaled at snapshotRect(i), numbered numbers[i] (1-based album
// positions); the two lists have the same length, at least one entry.
QImage compose(const QList<QImage> &snapshots, const QList<int> &numbers);

// The height each look of a sheet of looks drawn large is handed over at.
constexpr int LookHeight = 1200;
// Looks drawn large, all of one size, each with its caption below it; margins and captions
// grow with the pictures. The same grid as compose(); null for no pictures.
QImage composeLooks(const QList<QImage> &pictures, const QStringList &captions);

} // namespace ComparisonSheet
