// The detail windows' contracts of a test program that opens windows by their dispatch key:
// declared from the windows' descriptors before any test runs, as the program declares them at
// start (without the entries' key members, which a test adds by registering the annexes).
// Linked in as an object, so that its environment registers itself.
#include <gtest/gtest.h>

#include "registro_anexos.h"

namespace {

class ContratosEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { anexos::DeclaraContratosAnexos(); }
};

[[maybe_unused]] ::testing::Environment* const kContratos =
    ::testing::AddGlobalTestEnvironment(new ContratosEnvironment);

}  // namespace
