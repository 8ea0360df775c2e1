// Test support shared by every test program of the project.
//
// Every test runs in a fresh host session: the test main starts one before
// each test and ends it after the test and its fixture are gone, and fails the
// test when it left counted objects alive. Objects meant to live until the
// process ends (metaclass singletons, registries) are declared permanent with
// ZelDeclarePermanentObject and are not counted.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZelHostCatalogsDrivers.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostObjectModel.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostSession.h"

// Test programs run as development processes, so every assertion report of
// the library is appended to the host's abend log; this counts the reports
// made since it was built.
class ZelHostReportWatch {
 public:
  ZelHostReportWatch();
  std::size_t Reports() const;

 private:
  std::size_t _mark;
};

// One row of a table of what a receiver may do while its publisher
// dispatches: what it does to the World of the row during the first
// dispatch, who heard that dispatch, and who hears the next one when the
// publisher is still there.
template <class World>
struct ZelReentryCase {
  const char* what;
  std::function<void(World&)> during;
  std::vector<std::string> heard;
  std::vector<std::string> heardNext;
};

// Loads the library once for a whole test program: a test program that needs
// it defines one of these at namespace scope.
class ZelHostLibraryEnvironment : public ::testing::Environment {
 public:
  using Loader = bool (*)();
  ZelHostLibraryEnvironment(const char* library, Loader load) : _library(library), _load(load) {}
  void SetUp() override;
  void TearDown() override;

 private:
  const char* _library;
  Loader _load;
};
// ZEL_TEST_LOADS_LIBRARY("MyLibrary", {"MyOtherModule"}): the test program
// loads the library (as ZelHostLoadLibrary) before its first test and unloads
// it after its last.
#define ZEL_TEST_LOADS_LIBRARY(Library, ...)                                                                           \
  static ::testing::Environment* const zel_library_environment [[maybe_unused]] = ::testing::AddGlobalTestEnvironment( \
      new ZelHostLibraryEnvironment(Library, [] { return ZelHostLoadLibrary(Library __VA_OPT__(, ) __VA_ARGS__); }))
