#pragma once
// A finished run on paper: one page, black on white whatever the desktop's colours, made
// smaller where the page is too small for it.

#include <QRectF>

#include "resultsheet.h"

class QIODevice;
class QPainter;
class QString;

// The page's margin, in points (1/72 inch), where the printer leaves room for it.
inline constexpr qreal PageMargin = 48;

// Paints the sheet into area (device pixels) of painter's page.
void paintResultPage(QPainter& painter, const QRectF& area, const ResultSheet& sheet);

// Writes the sheet into device as a one-page A4 PDF, its fonts embedded; false and why when
// it could not be written.
bool writeResultPdf(QIODevice* device, const ResultSheet& sheet, QString* why);
