#pragma once

#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

// Every test gets its own headless backend and application.
class HeadlessTest : public ::testing::Test {
  protected:
    glimmer::headless::HeadlessBackend backend;
    glimmer::ApplicationScope app{backend};
};
