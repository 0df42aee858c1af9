/*
 * Reads and writes the project file's text form: a header line of five comma-separated numbers,
 * then eight lines per material. readHeader and readBlocks turn lines into a header and blocks,
 * putting defaults in place of missing or unreadable fields, and write builds lines in the same
 * layout from a header and materials.
 */
#include "app/project_file.h"

#include "materials/material.h"

namespace {

// A decimal field the forgiving way: `fallback` when missing or not a number.
int number(const QByteArray& text, int fallback) {
  bool ok = false;
  const long long value = text.trimmed().toLongLong(&ok, 10);
  // Only the low 16 bits are kept, so "-1" reads as 65535 and "70000" as 4464.
  return ok ? static_cast<int>(value & 0xFFFF) : fallback;
}

QByteArray decimal(int value) { return QByteArray::number(value); }

}  // namespace

namespace projectfile {

ProjectHeader readHeader(const QByteArray& line) {
  const QList<QByteArray> fields = line.split(',');
  // Fields past the end of the line read as 0 and then take the defaults below.
  auto field = [&](int i) { return i < fields.size() ? number(fields[i], 0) : 0; };
  ProjectHeader h;
  h.zoom = field(0);
  if (h.zoom == 0) h.zoom = 1;
  if (h.zoom > 5) h.zoom = 5;
  h.width = field(1);
  if (h.width == 0) h.width = 128;
  h.height = field(2);
  if (h.height == 0) h.height = 64;
  h.colourType = field(3) != 0 ? 1 : 0;
  h.pageCount = field(4);
  if (h.pageCount == 0 || h.pageCount > 9) h.pageCount = 1;
  return h;
}

QList<MaterialBlock> readBlocks(const QList<QByteArray>& lines) {
  QList<MaterialBlock> blocks;
  const qsizetype count = lines.isEmpty() ? 0 : (lines.size() - 1) / 8;
  for (qsizetype b = 0; b < count; ++b) {
    const qsizetype at = 1 + b * 8;
    MaterialBlock block;
    block.pageWord = number(lines[at], 0);
    block.name = lines[at + 1];
    block.x = number(lines[at + 2], 0);
    block.y = number(lines[at + 3], 0);
    block.width = number(lines[at + 4], 32);
    block.height = number(lines[at + 5], 16);
    block.content = lines[at + 6];
    block.code = lines[at + 7];
    blocks.append(block);
  }
  return blocks;
}

QList<QByteArray> write(const ProjectHeader& header, const std::vector<const Tobj*>& materials) {
  QList<QByteArray> lines;
  lines.append(decimal(header.zoom) + ',' + decimal(header.width) + ',' + decimal(header.height) +
               ',' + decimal(header.colourType) + ',' + decimal(header.pageCount));
  const int z = header.zoom;
  for (const Tobj* m : materials) {
    lines.append(decimal(m->pageWord()));
    lines.append(m->name);
    // The box is divided by the header zoom with truncation, so a left of 37 at zoom 2 is written
    // as 18.
    lines.append(decimal(m->box.left() / z));
    lines.append(decimal(m->box.top() / z));
    lines.append(decimal(m->box.width() / z));
    lines.append(decimal(m->box.height() / z));
    lines.append(m->content);
    lines.append(m->kind() == '3' ? m->code + '3' : m->code);
  }
  return lines;
}

}  // namespace projectfile
