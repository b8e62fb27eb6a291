/*
 * Tests SharedLibrary, a wrapper over the dynamic loader, covering loading by name or path, symbol
 * lookup, the error text, and who holds the loader reference across moves, move-assignment and
 * unload. A helper probes the loader from outside with RTLD_NOLOAD to see whether a library is
 * still mapped once a SharedLibrary has let it go. The probe only works for a library the test
 * program does not link itself.
 */
#include "core/common/SharedLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace lir {
namespace {

// Whether the loader still holds the library (probing takes no reference).
bool loaded(const char* name) {
  // RTLD_NOLOAD returns a handle only when the library is already mapped, and never loads it.
  void* probe = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
  if (probe == nullptr) return false;
  // A successful probe raised the reference count by one, so closing it at once puts the count
  // back.
  dlclose(probe);
  return true;
}

// A library that the test program does not link, so that unloading it shows.
constexpr const char* kSpareLibrary = "libz.so.1";

TEST(SharedLibraryTest, FindsAnExportedFunction) {
  SharedLibrary lib("libm.so.6");
  ASSERT_TRUE(lib.isLoaded()) << lib.errorText();
  EXPECT_EQ(lib.errorText(), "");
  // function<T> returns the symbol cast to the given function pointer type, and cos(0.0) is
  // exactly 1.0.
  auto cosine = lib.function<double (*)(double)>("cos");
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  // An export that does not exist gives nullptr rather than an exception.
  EXPECT_EQ(lib.symbol("no_such_export_here"), nullptr);
}

TEST(SharedLibraryTest, AFileThatIsNoLibraryIsNotLoaded) {
  // The file really exists but is text, so dlopen fails on its contents, not on a missing path.
  const auto file = std::filesystem::temp_directory_path() / "lir-not-a-library.zml";
  std::ofstream(file) << "this is plain text, not a shared object";
  SharedLibrary lib(file.string());
  EXPECT_FALSE(lib.isLoaded());
  EXPECT_NE(lib.errorText(), "");
  EXPECT_EQ(lib.symbol("cos"), nullptr);
  std::filesystem::remove(file);

  SharedLibrary missing("/nonexistent/folder/model.zml");
  EXPECT_FALSE(missing.isLoaded());
  EXPECT_NE(missing.errorText(), "");

  // A default-constructed object holds no handle, so lookups on it give nullptr.
  SharedLibrary none;
  EXPECT_FALSE(none.isLoaded());
  EXPECT_EQ(none.symbol("cos"), nullptr);
}

TEST(SharedLibraryTest, MovingHandsOverTheOnlyReference) {
  // If something else already holds the library, the final check that it is gone could never pass.
  if (loaded(kSpareLibrary)) GTEST_SKIP() << kSpareLibrary << " is already in the process";
  {
    SharedLibrary first(kSpareLibrary);
    if (!first.isLoaded()) GTEST_SKIP() << first.errorText();
    SharedLibrary second;
    {
      SharedLibrary moved(std::move(first));
      // The move leaves the source empty, so its destructor has nothing to close.
      EXPECT_FALSE(first.isLoaded());
      EXPECT_TRUE(moved.isLoaded());
      second = std::move(moved);
      EXPECT_FALSE(moved.isLoaded());
    }  // the moved-from objects end here and must not unload
    EXPECT_TRUE(loaded(kSpareLibrary));
    EXPECT_NE(second.symbol("zlibVersion"), nullptr);
    // Self-move-assignment must not close the handle it is about to keep.
    second = std::move(second);  // self-assignment keeps the library
    EXPECT_TRUE(second.isLoaded());
    EXPECT_TRUE(loaded(kSpareLibrary));
  }
  // Only second held the reference, and its destructor released it.
  EXPECT_FALSE(loaded(kSpareLibrary));
}

TEST(SharedLibraryTest, AssignmentAndUnloadReleaseTheOldLibrary) {
  if (loaded(kSpareLibrary)) GTEST_SKIP() << kSpareLibrary << " is already in the process";
  SharedLibrary lib(kSpareLibrary);
  if (!lib.isLoaded()) GTEST_SKIP() << lib.errorText();
  // Assigning over lib closes the old library; libm.so.6 stays because the program links it.
  lib = SharedLibrary("libm.so.6");
  EXPECT_FALSE(loaded(kSpareLibrary));
  EXPECT_TRUE(lib.isLoaded());

  SharedLibrary again(kSpareLibrary);
  // unload closes the handle and leaves the object empty.
  again.unload();
  again.unload();  // twice is harmless
  EXPECT_FALSE(again.isLoaded());
  EXPECT_FALSE(loaded(kSpareLibrary));
}

}  // namespace
}  // namespace lir
