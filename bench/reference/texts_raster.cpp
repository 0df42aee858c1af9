// The denominator of info and render: the texts of a project file rasterised
// with QPainter and nothing else, in the faces and cell heights their codes
// name. With --png PREFIX it also draws each page and writes it at the zoom
// as PREFIX1.png, PREFIX2.png, ..., as render --all does.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include "base/gbk.h"
#include "app/project_file.h"
#include "base/text_file.h"
#include "materials/font_faces.h"

namespace {

QFont fontOf(const QByteArray& code) {
  QFont font(faceNameOfDigit(code.size() > 2 ? code[2] : '1'));
  font.setPixelSize(cellHeightOfDigit(code.size() > 3 ? code[3] : '1'));
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QColor colourOf(const QByteArray& code) {
  switch (code.size() > 1 ? code[1] : '0') {
    case '1': return QColor(0, 255, 0);
    case '2': return QColor(224, 192, 0);
    default: return QColor(255, 0, 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 2 && args.size() != 6) {
    std::fputs("usage: bench_texts PROJECT.prg [--png PREFIX --zoom Z]\n", stderr);
    return 2;
  }
  const auto lines = textfile::readLines(args[1]);
  if (!lines || lines->isEmpty()) return 1;
  const ProjectHeader header = projectfile::readHeader(lines->first());
  const QList<MaterialBlock> blocks = projectfile::readBlocks(*lines);

  if (args.size() == 2) {
    QImage scratch(1024, 96, QImage::Format_RGB32);
    QPainter painter(&scratch);
    for (const MaterialBlock& b : blocks) {
      scratch.fill(Qt::white);
      painter.setFont(fontOf(b.code));
      painter.drawText(0, 0, 1024, 96, Qt::AlignLeft | Qt::AlignTop, gbk::decode(b.content));
    }
    return 0;
  }
  const QString prefix = args[3];
  const int zoom = args[5].toInt();
  for (int page = 1; page <= header.pageCount; ++page) {
    QImage image(header.width, header.height, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      for (const MaterialBlock& b : blocks) {
        if ((b.pageWord & 15) != page) continue;
        painter.setFont(fontOf(b.code));
        painter.setPen(colourOf(b.code));
        painter.drawText(b.x, b.y, b.width, b.height, Qt::AlignLeft | Qt::AlignTop, gbk::decode(b.content));
      }
    }
    if (!image.scaled(image.size() * zoom).save(prefix + QString::number(page) + ".png", "PNG")) return 1;
  }
  return 0;
}
