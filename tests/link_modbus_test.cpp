// The clock frame checked by an independent Modbus RTU server (libmodbus)
// at the far end of a pseudo terminal, with the real serial link and real
// waits: the server must accept the request and store the eight registers.
#include <gtest/gtest.h>

#include <modbus/modbus.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "link/link_clock.h"
#include "link/tpicform.h"
#include "support/scripted_operator.h"

namespace {

constexpr int kFirstRegister = 0x0200;
constexpr int kRegisters = 8;

// Real ticks and sleeps, a chosen local time.
class FixedTimeClock : public SystemClock {
 public:
  explicit FixedTimeClock(QDateTime now) : now_(std::move(now)) {}
  QDateTime localNow() override { return now_; }

 private:
  QDateTime now_;
};

// A pseudo terminal pair in raw mode: the server works on the controlling
// side's descriptor, the tool opens the other side by its path.
struct PtyPair {
  int master = -1;
  int slave = -1;
  QString slavePath;

  bool open() {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return false;
    termios tio{};
    if (tcgetattr(slave, &tio) != 0) return false;
    cfmakeraw(&tio);
    if (tcsetattr(slave, TCSANOW, &tio) != 0) return false;
    slavePath = QString::fromLocal8Bit(ttyname(slave));
    return !slavePath.isEmpty();
  }
  ~PtyPair() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
};

// One request served by libmodbus as slave 1 with holding registers
// 0x0200..0x0207.
struct ModbusServer {
  int received = -1;  // modbus_receive: the request length
  int replied = -1;   // modbus_reply: the bytes written back
  std::array<quint16, kRegisters> registers{};

  void serveOne(int fd) {
    // The device name is never opened: the pty's descriptor is handed over.
    modbus_t* ctx = modbus_new_rtu("/dev/null", 19200, 'N', 8, 1);
    if (!ctx) return;
    modbus_mapping_t* map =
        modbus_mapping_new_start_address(0, 0, 0, 0, kFirstRegister, kRegisters, 0, 0);
    if (map) {
      modbus_set_slave(ctx, 1);
      modbus_set_socket(ctx, fd);
      // Bounded, so a tool that never sends cannot hang the test.
      modbus_set_indication_timeout(ctx, 10, 0);
      uint8_t request[MODBUS_RTU_MAX_ADU_LENGTH];
      received = modbus_receive(ctx, request);
      if (received > 0) replied = modbus_reply(ctx, request, received, map);
      for (int i = 0; i < kRegisters; ++i) registers[i] = map->tab_registers[i];
      modbus_mapping_free(map);
    }
    modbus_free(ctx);  // leaves the descriptor to the pty
  }
};

TEST(LinkModbus, ClockFrameIsAcceptedByAModbusRtuServer) {
  PtyPair pty;
  ASSERT_TRUE(pty.open());

  LinkSettings settings;
  settings.type = 2;
  settings.comm = pty.slavePath;
  ScriptedOperator op;
  // A Sunday: it belongs to ISO week 52 of the year before.
  FixedTimeClock clock(QDateTime(QDate(2017, 1, 1), QTime(23, 59, 58)));
  TpicForm pic(settings, op, clock);

  ModbusServer server;
  std::thread card([&] { server.serveOne(pty.master); });
  const bool answered = pic.loadtimeClick();
  card.join();

  // libmodbus took the whole 25-byte request and wrote the 8-byte reply of
  // function 16, which reached the tool intact.
  EXPECT_EQ(server.received, 25);
  EXPECT_EQ(server.replied, 8);
  EXPECT_TRUE(answered);
  for (const auto& c : op.calls) ADD_FAILURE() << c.kind.toStdString() << ": " << c.text.toStdString();
  ASSERT_EQ(pic.receiveBuffer().length, 8);
  EXPECT_EQ(pic.receiveBuffer().reply(), QByteArray::fromHex("011002000008C077"));
  EXPECT_FALSE(pic.isOpen());

  const std::array<quint16, kRegisters> expected{2017, 1, 1, 52, 23, 59, 58, 1};
  EXPECT_EQ(server.registers, expected);
}

}  // namespace
