#pragma once
// A linked GL program with its uniform locations looked up once. Sources are
// written for GLSL ES 3.00 and desktop GLSL 3.30 alike; only the first lines
// (version, precision, and the variant's #defines) differ.

#include <cstdint>
#include <string>

namespace gr {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the driver's log in error.
    bool build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles, const std::string& defines,
               std::string& error);
    std::uint32_t id() const { return id_; }
    int uniform(const char* name) const;  // -1 when the program has none of that name

private:
    std::uint32_t id_ = 0;
};

}  // namespace gr
