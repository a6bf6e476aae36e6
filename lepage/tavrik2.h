#pragma once
// Lepage search: reads "lepage.inp" and writes "lepage.lis" in the current directory.
extern "C" void tavrik2_lepage(void);
