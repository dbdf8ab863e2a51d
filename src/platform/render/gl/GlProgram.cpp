/*
 * Turns a vertex and a fragment body into a linked program. build() puts one shared header before
 * both, compiles them in turn and links; a failing stage frees what was made and leaves the
 * driver's log in error. A nonzero id_ means a usable program, which the destructor deletes, so
 * the GL context must still be current then.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/render/gl/GlApi.h"

#include <vector>

namespace gr {

namespace {

GLuint compile(GLenum type, const std::string& header, const char* body, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {header.c_str(), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed character, so that log.data() is a valid empty string when the
        // driver has no log.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vs, const char* fs, bool gles, const std::string& defines, std::string& error) {
    // The version line has to come first in GLSL, so the defines follow it. They must end in a
    // newline, because the body is joined straight on.
    const std::string header =
        std::string(gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n") + defines;
    GLuint v = compile(GL_VERTEX_SHADER, header, vs, error);
    if (!v) {
        error = std::string(name) + ": " + error;
        return false;
    }
    GLuint f = compile(GL_FRAGMENT_SHADER, header, fs, error);
    if (!f) {
        glDeleteShader(v);
        error = std::string(name) + ": " + error;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // Detached, the stage objects really go: while attached the driver keeps each one's compiled form.
    glDetachShader(id_, v);
    glDetachShader(id_, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        error = std::string(name) + ": link: " + log.data();
        glDeleteProgram(id_);
        // Zero tells the destructor and uniform() that there is no program;
        // GlRenderer::meshProgram also reads it as a failed build and does not try again.
        id_ = 0;
        return false;
    }
    return true;
}

// GL ignores a glUniform call on location -1, so a uniform that a variant lacks can be set without
// a check.
int GlProgram::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

}  // namespace gr
