#pragma once
// GDI+ for a whole test program: a global test environment that starts it
// before the program's first test (failing the run when it cannot) and shuts
// it down after the last. A program that draws with GDI+ adds it once, at
// namespace scope of one of its files, before the tests run:
//     const bool kGdiplusForTheRun = AddGdiplusEnvironment();
// Adding it again does nothing.
bool AddGdiplusEnvironment();
