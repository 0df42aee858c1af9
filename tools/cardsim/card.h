#pragma once
// The virtual controller card: understands each frame the tool sends, keeps
// the RS485 settings, records what it got and says what to answer.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace sim {

struct CardOptions {
  bool silent = false;   // never answer
  int answerFrom = 1;    // answer only from the K-th received frame on
  QString logPath;       // JSON lines, one per frame
  QString statePath;     // the RS485 settings, kept across runs
  QString outDir;        // decoded page image (page.png) and variable table
};

class Card {
 public:
  explicit Card(CardOptions options);

  // One complete frame in; the reply to send back (empty for none).
  QByteArray receive(const QByteArray& frame);
  // Bytes that started no frame, or a frame cut short by a pause on the line.
  void discard(const QByteArray& bytes, const char* why);

  int id = 1, baud = 0, parity = 0;

 private:
  QByteArray understand(const QByteArray& frame, QJsonObject& entry);
  QByteArray boardFrame(const QByteArray& frame, QJsonObject& entry);
  QByteArray cardFrame(const QByteArray& frame, QJsonObject& entry);
  QByteArray clockFrame(const QByteArray& frame, QJsonObject& entry);
  void projectList(const QByteArray& frame, QJsonObject& entry);
  void areaContent(const QByteArray& frame, QJsonObject& entry);
  void paintBlock(const QByteArray& areaId, int planes, const QByteArray& data);
  void variableTable(QJsonObject& entry);
  void writeLog(const QJsonObject& entry);
  void loadState();
  void saveState();

  struct Area {
    QByteArray id;
    char type;
    int x, y, w, h;
  };

  CardOptions options_;
  QFile log_;
  int frames_ = 0;
  QList<Area> areas_;
  QImage page_;
  QByteArray table_ = QByteArray(1024, '\0');
};

}  // namespace sim
