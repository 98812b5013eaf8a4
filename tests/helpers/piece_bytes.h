// The bytes that a piece list (card/object_pieces.h) stands for, for
// tests that compare pieces with the bytes they should write.
#ifndef TESTS_HELPERS_PIECE_BYTES_H_
#define TESTS_HELPERS_PIECE_BYTES_H_

#include <cstdint>
#include <vector>

#include "base/file_system.h"
#include "card/object_pieces.h"

// Host file ranges are read from their files (through `files`), memory
// blocks copied and fill runs repeated, one piece after the other. A range
// that its file does not hold whole comes out short, so that no comparison
// of lengths can pass.
std::vector<uint8_t> Piece_Bytes(File_System& files, const std::vector<Data_Piece>& pieces);

#endif  // TESTS_HELPERS_PIECE_BYTES_H_
