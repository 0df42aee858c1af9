#pragma once
// The design check: what would show wrongly on the sign, or is worth a look,
// before anything is downloaded. It draws every variable's worst case (the
// widest number of its format, its longest label, its byte count of the
// widest characters) and every fixed text, and reports where they leave their
// box; it also reports variables reading the same register, materials
// outside the sign, pictures whose file is missing and empty pages.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "link/download_project.h"

enum class FindingKind { Overflow, TextCut, SharedRegister, OutsideSign, MissingPicture, EmptyPage };

struct Finding {
  FindingKind kind = FindingKind::Overflow;
  QByteArray material;      // GBK name; empty for an empty page
  int page = 1;
  QString what;             // what is wrong, in the operator's words
  std::optional<int> dots;  // how many dots past the edge, where that applies

  // Two variables may read one register on purpose; everything else would
  // show wrongly on the sign.
  bool showsWrongly() const { return kind != FindingKind::SharedRegister; }
};

// "overflow", "text-cut", "shared-register", "outside-sign", "missing-picture", "empty-page".
const char* findingKindName(FindingKind kind);
// The kind as the check window shows it.
QString findingKindCaption(FindingKind kind);

// The findings, by page, in stacking order within a page. The materials are
// not changed.
std::vector<Finding> checkDesign(const DownloadProject& p);

// The dots of a zoom-1 material image that are lit, as the size of the
// smallest rectangle from the image's corner that holds them all.
QSize litExtent(const QImage& image);
