#pragma once
// The send and receive buffers of the link. Frames are assembled in the send
// buffer by appending at a write position; bytes past that position keep what
// an earlier frame left. An append that would pass the end writes nothing and
// marks the buffer failed, so a builder checks ok() once at its end.
#include <QByteArray>
#include <QtGlobal>

#include <array>

class SendBuffer {
 public:
  static constexpr int kSize = 4096;

  // Starts a frame: the write position moves to p and the failed mark clears.
  void start(int p = 0);
  int position() const { return pos_; }
  bool ok() const { return ok_; }

  // Stores bytes at a fixed place without moving the write position.
  bool store(int at, const QByteArray& bytes);

  void appendByte(int v);
  void appendWord(int v);                 // big-endian 16 bits
  void appendLong(quint32 v);             // little-endian 32 bits
  void appendText(const QByteArray& s);   // the bytes as they are
  void appendHexText(const QByteArray& t);
  // Twelve ASCII digits: x div 8, y, w div 8, h, three digits each. A value
  // outside 0..999 would not be digits any more and fails the frame.
  void appendGeometry(int x, int y, int w, int h);

  quint8* data() { return bytes_.data(); }
  const quint8* data() const { return bytes_.data(); }
  // The frame so far: bytes 0 .. position - 1.
  QByteArray frame() const;
  QByteArray bytes(int from, int n) const;

 private:
  bool room(qsizetype n);
  std::array<quint8, kSize> bytes_{};
  int pos_ = 0;
  bool ok_ = true;
};

struct ReceiveBuffer {
  static constexpr int kSize = 4096;
  std::array<quint8, kSize> bytes{};
  int length = 0;  // bytes delivered by the last receive

  QByteArray reply() const {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), length);
  }
};
