#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace gr {

namespace {

GLuint compile(GLenum type, const char* header, const char* body, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {header, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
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

bool GlProgram::build(const char* name, const char* vs, const char* fs, bool gles, std::string& error) {
    const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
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
        id_ = 0;
        return false;
    }
    return true;
}

int GlProgram::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

// Shader bodies

const char* GlShaderSources::meshVertex() {
    return R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec4 uMainST;
uniform vec4 uSubST;
out vec3 vRel;     // position relative to the camera: small numbers far down the road keep normals exact
out vec2 vUv;
out vec2 vUv2;
out vec4 vColor;
void main() {
    mat4 model = mat4(iM0, iM1, iM2, iM3);
    vec4 w = model * vec4(aPos, 1.0);
    vRel = w.xyz - uCamPos;
    vUv = aUv * uMainST.xy + uMainST.zw;
    vUv2 = aUv * uSubST.xy + uSubST.zw;
    vColor = aColor;
    gl_Position = uViewProj * w;
}
)";
}

// Fog shared by the fragment shaders: uFog = (mode, start, end, density); mode 0 is off.
#define GR_FOG_GLSL                                                                 \
    "uniform vec4 uFog;\n"                                                          \
    "uniform vec3 uFogColor;\n"                                                     \
    "vec3 applyFog(vec3 c, float d) {\n"                                            \
    "    float f = 1.0;\n"                                                          \
    "    if (uFog.x > 0.5 && uFog.x < 1.5) f = clamp((uFog.z - d) / max(uFog.z - uFog.y, 0.0001), 0.0, 1.0);\n" \
    "    else if (uFog.x > 1.5 && uFog.x < 2.5) f = exp(-uFog.w * d);\n"            \
    "    else if (uFog.x > 2.5) f = exp(-(uFog.w * d) * (uFog.w * d));\n"           \
    "    return mix(uFogColor, c, f);\n"                                            \
    "}\n"

const char* GlShaderSources::litFragment() {
    return GR_FOG_GLSL R"(
in vec3 vRel;
in vec2 vUv;
in vec2 vUv2;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uSpecColor;
uniform vec4 uEmission;
uniform float uShininess;
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;   // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCamFwd;
out vec4 fragColor;
void main() {
    // One normal per triangle from the screen-space slopes: the flat, low-poly look.
    vec3 n = normalize(cross(dFdy(vRel), dFdx(vRel)));
    vec4 albedo = texture(uMainTex, vUv) * uColor * vColor;
    vec3 toLight = -uLightDir;
    float ndl = max(dot(n, toLight), 0.0);
    vec3 c = albedo.rgb * (uAmbient + uLightColor * ndl);
    vec3 h = normalize(toLight - normalize(vRel));
    float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), max(uShininess * 128.0, 1.0)) : 0.0;
    c += uSpecColor.rgb * uLightColor * spec + uEmission.rgb;
    fragColor = vec4(applyFog(c, dot(vRel, uCamFwd)), clamp(albedo.a, 0.0, 1.0));
}
)";
}

const char* GlShaderSources::unlitFragment() {
    return GR_FOG_GLSL R"(
in vec3 vRel;
in vec2 vUv;
in vec2 vUv2;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uCamFwd;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * uColor * vColor;
    fragColor = vec4(applyFog(c.rgb, dot(vRel, uCamFwd)), clamp(c.a, 0.0, 1.0));
}
)";
}

const char* GlShaderSources::multiFragment() {
    return GR_FOG_GLSL R"(
in vec3 vRel;
in vec2 vUv;
in vec2 vUv2;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uSubTex;
uniform vec4 uColor;
uniform vec4 uSubColor;
uniform vec3 uCamFwd;
out vec4 fragColor;
void main() {
    // The incoming picture grows with the alpha of _SubColor, tinted by _SubColor; the outgoing one is
    // tinted by _Color. Opacity is the pictures' own: cross-fades drive _Color's alpha outside [0, 1]
    // (an opaque object's tint-free fade starts it at -0.5), so it cannot weigh the picture.
    vec4 a = texture(uMainTex, vUv) * vec4(uColor.rgb, 1.0);
    vec4 b = texture(uSubTex, vUv2) * vec4(uSubColor.rgb, 1.0);
    vec4 c = mix(a, b, clamp(uSubColor.a, 0.0, 1.0)) * vColor;
    fragColor = vec4(applyFog(c.rgb, dot(vRel, uCamFwd)), clamp(c.a, 0.0, 1.0));
}
)";
}

const char* GlShaderSources::spriteVertex() {
    return R"(
layout(location = 0) in vec2 aCorner;   // -0.5 .. 0.5
layout(location = 1) in vec4 iPosSize;  // world position, size
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 w = iPosSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * iPosSize.w;
    vUv = aCorner + 0.5;
    vColor = iColor;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";
}

const char* GlShaderSources::spriteFragment() {
    return R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * uColor * vColor;
    fragColor = vec4(c.rgb, clamp(c.a, 0.0, 1.0));
}
)";
}

const char* GlShaderSources::skyVertex() {
    return R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

const char* GlShaderSources::skyFragment() {
    return R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform int uMode;           // 0 gradient, 1 panoramic picture, 2 dome picture
uniform vec4 uSkyColor;      // gradient: zenith
uniform vec4 uHorizonColor;
uniform vec4 uGroundColor;
uniform vec4 uTint;          // panoramic
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(p.xyz / p.w - uCamPos);
    // Straight ahead along -z is the middle of the picture, so its seam is behind the player.
    float u = atan(d.x, -d.z) / 6.2831853 + 0.5;
    if (uMode == 1) {
        float v = asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5;
        fragColor = vec4((texture(uMainTex, vec2(u, v)) * uTint).rgb, 1.0);
    } else if (uMode == 2) {
        // The picture's bottom row is the horizon; v is kept off the edges so the top row never wraps in.
        float v = clamp(asin(clamp(d.y, 0.0, 1.0)) / 1.5707963, 0.004, 0.996);
        vec3 c = (texture(uMainTex, vec2(u, v)) * uTint).rgb;
        if (d.y < 0.0) c = mix(c, uGroundColor.rgb, pow(-d.y, 0.4));
        fragColor = vec4(c, 1.0);
    } else {
        vec3 c = d.y >= 0.0 ? mix(uHorizonColor.rgb, uSkyColor.rgb, pow(d.y, 0.6))
                            : mix(uHorizonColor.rgb, uGroundColor.rgb, pow(-d.y, 0.4));
        fragColor = vec4(c, 1.0);
    }
}
)";
}

const char* GlShaderSources::screenVertex() {
    return R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

const char* GlShaderSources::screenFragment() {
    return R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";
}

}  // namespace gr
