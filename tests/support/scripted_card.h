#pragma once
// TpicForm with a scripted card behind it and a fake clock.
#include <gtest/gtest.h>

#include "link/tpicform.h"
#include "support/fake_clock.h"
#include "support/scripted_link.h"
#include "support/scripted_operator.h"

class ScriptedCardTest : public ::testing::Test {
 protected:
  void SetUp() override { pic.setLinkFactory(script.factory()); }

  LinkSettings settings;
  ScriptedOperator op;
  FakeClock clock;
  LinkScript script;
  TpicForm pic{settings, op, clock};
};
