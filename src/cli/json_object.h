#pragma once
// A JSON object written with its keys in the order the tool documents them.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

class JsonObject {
 public:
  JsonObject& add(const char* key, int value) { return raw(key, QByteArray::number(value)); }
  JsonObject& add(const char* key, const QString& value) { return raw(key, string(value)); }
  JsonObject& add(const char* key, const char* utf8) { return add(key, QString::fromUtf8(utf8)); }
  JsonObject& add(const char* key, qint64 value) { return raw(key, QByteArray::number(value)); }
  JsonObject& add(const char* key, bool value) { return raw(key, value ? "true" : "false"); }
  // Seconds and the like, to the hundredth.
  JsonObject& add(const char* key, double value) { return raw(key, QByteArray::number(value, 'f', 2)); }
  JsonObject& raw(const char* key, const QByteArray& json) {
    if (!body_.isEmpty()) body_ += ',';
    body_ += '"' + QByteArray(key) + "\":" + json;
    return *this;
  }
  QByteArray json() const { return '{' + body_ + '}'; }

  // A JSON string literal of the text.
  static QByteArray string(const QString& value) {
    const QByteArray quoted = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return quoted.mid(1, quoted.size() - 2);
  }

 private:
  QByteArray body_;
};
