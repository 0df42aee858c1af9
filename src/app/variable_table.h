#pragma once
// The variable table: one row per variable material with its register
// address and format, and its export as a text file of fixed-width cells.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <vector>

#include "materials/material.h"

class Operator;

namespace vartable {

constexpr int kColumns = 5;
using Row = std::array<QByteArray, kColumns>;  // GBK cells

// Column captions (GBK) and initial widths in pixels.
const Row& captions();
QList<int> initialWidths();

// "[ " + field + " ]  " + its value, for the field at 1-based positions
// first..first+3 of `code`; characters the code lacks are left out of the
// brackets and count as 0.
QByteArray addressText(const QByteArray& code, int first);

// The listed materials, from the materials in stacking order: dynamic
// borders, label, numeric and character variables, each numbered 1..100,
// first material of each name.
std::vector<const Tobj*> listedMaterials(const std::vector<const Tobj*>& materials);

// One row per listed material, in that order.
std::vector<Row> rows(const std::vector<const Tobj*>& materials);

// The export lines: captions, an empty line, then the rows, each cell
// (width div 8 + 4) bytes for its column's pixel width.
QList<QByteArray> exportLines(const std::vector<Row>& rows, const QList<int>& widths);

// 导出变量表: asks for the file (program folder, "VarList1.txt" preset) and
// writes it; a write failure is shown to the operator. Returns whether a file
// was written.
bool exportTable(Operator& op, const QString& programFolder, const std::vector<Row>& rows,
                 const QList<int>& widths);

}  // namespace vartable
