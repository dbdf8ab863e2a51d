/* Links every library of the web dependency prefix and uses each for real,
 * run under node by `scripts/web-deps --check`. What node cannot do (a
 * window, WebGL, Web Audio) is left to the browser tests. Prints one line a
 * library and exits non-zero when any failed. */
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <png.h>
#include <sqlite3.h>
#include <zlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* In deps_smoke_bullet.cpp: drops a ball on a plane, returns its height. */
double smoke_bullet_drop(int steps);

/* Shared tally: report() raises it and main() turns it into the exit status. It counts failed
   reports rather than failed functions, since check_freetype_harfbuzz() makes two. */
static int failures = 0;

/* Prints one result and records a failure without stopping, so a broken library does not hide the
   state of the ones checked after it. The detail text is printed on failure too, with whatever
   values the check had reached. */
static void report(const char *lib, int ok, const char *detail) {
    printf("%-10s %s  %s\n", lib, ok ? "ok  " : "FAIL", detail);
    if (!ok) failures++;
}

static void check_zlib(void) {
    const char text[] = "the truck dies when its life reaches zero, the truck dies when its life reaches zero";
    /* Both buffers are far larger than the 85 bytes of text (84 characters and the terminating
       NUL), so running out of room is not a way to fail here. */
    unsigned char packed[256], back[256];
    /* In and out parameters: each holds the buffer's capacity before the zlib call and the number
       of bytes produced after it. packed_len must therefore be the value compress() left behind
       when it is passed to uncompress(). */
    uLongf packed_len = sizeof packed, back_len = sizeof back;
    /* A byte-exact round trip is not enough: the packed form must also be smaller than the input.
       The text says the same phrase twice to give deflate a match to shorten. */
    int ok = compress(packed, &packed_len, (const Bytef *)text, sizeof text) == Z_OK &&
             uncompress(back, &back_len, packed, packed_len) == Z_OK &&
             back_len == sizeof text && memcmp(back, text, sizeof text) == 0 && packed_len < sizeof text;
    char detail[96];
    snprintf(detail, sizeof detail, "%s: %u bytes packed to %lu and back", zlibVersion(),
             (unsigned)sizeof text, (unsigned long)packed_len);
    report("zlib", ok, detail);
}

/* libpng: writes a 4x4 RGBA image to memory and reads it back. */
struct mem { unsigned char data[1024]; size_t size, pos; };

/* Appends at size, which so becomes both the write position and the length of the finished file.
   png_error() does not return: it jumps to the setjmp in check_png(), so the memcpy is never
   reached when the bytes would not fit. */
static void png_mem_write(png_structp png, png_bytep bytes, png_size_t n) {
    struct mem *m = png_get_io_ptr(png);
    if (m->size + n > sizeof m->data) png_error(png, "buffer full");
    memcpy(m->data + m->size, bytes, n);
    m->size += n;
}
/* Has its own position, pos, so reading starts at byte 0 of what png_mem_write() stored. Asking
   for more than was written is an error and not a short read, because libpng expects exactly n
   bytes. */
static void png_mem_read(png_structp png, png_bytep bytes, png_size_t n) {
    struct mem *m = png_get_io_ptr(png);
    if (m->pos + n > m->size) png_error(png, "read past end");
    memcpy(bytes, m->data + m->pos, n);
    m->pos += n;
}
/* Nothing is buffered between libpng and the array, so there is nothing to flush. */
static void png_mem_flush(png_structp png) { (void)png; }

static void check_png(void) {
    /* Static storage starts size and pos at zero, and nothing resets them, so this check is meant
       to run once per process. */
    static struct mem m;
    /* Four RGBA pixels of 8 bits a channel make 16 bytes a row. The pattern peaks at 3 * 40 + 15 *
       7 = 225, so no value wraps, and alpha varies as well, which would show up a lost or altered
       alpha channel. */
    unsigned char pixels[4][16], back[4][16];
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 16; x++) pixels[y][x] = (unsigned char)(y * 40 + x * 7);
    png_bytep rows[4], back_rows[4];
    for (int y = 0; y < 4; y++) { rows[y] = pixels[y]; back_rows[y] = back[y]; }

    int ok = 0;
    png_structp w = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop wi = w ? png_create_info_struct(w) : NULL;
    /* libpng reports errors by longjmp to this point, which then yields non-zero and skips the
       block. ok is set last, so an error anywhere in the writing leaves it 0. */
    if (w && wi && !setjmp(png_jmpbuf(w))) {
        png_set_write_fn(w, &m, png_mem_write, png_mem_flush);
        png_set_IHDR(w, wi, 4, 4, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_rows(w, wi, rows);
        png_write_png(w, wi, PNG_TRANSFORM_IDENTITY, NULL);
        ok = 1;
    }
    png_destroy_write_struct(&w, &wi);

    png_structp r = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop ri = r ? png_create_info_struct(r) : NULL;
    /* The read struct needs its own jump target. An error while reading lands in the else branch,
       which clears the ok left over from writing. */
    if (ok && r && ri && !setjmp(png_jmpbuf(r))) {
        png_set_read_fn(r, &m, png_mem_read);
        png_read_info(r, ri);
        /* The header is checked before any pixels are read: back has room for exactly 4 rows of 16
           bytes, and another size or colour type could need more. */
        ok = png_get_image_width(r, ri) == 4 && png_get_image_height(r, ri) == 4 &&
             png_get_color_type(r, ri) == PNG_COLOR_TYPE_RGBA;
        if (ok) {
            png_read_image(r, back_rows);
            ok = memcmp(pixels, back, sizeof pixels) == 0;
        }
    } else {
        ok = 0;
    }
    png_destroy_read_struct(&r, &ri, NULL);
    char detail[96];
    snprintf(detail, sizeof detail, "%s: a 4x4 RGBA image, %zu bytes, read back the same",
             png_get_libpng_ver(NULL), m.size);
    report("libpng", ok, detail);
}

static void check_sqlite(void) {
    sqlite3 *db = NULL;
    sqlite3_stmt *st = NULL;
    long long cash = -1;
    /* The chain stops at the first failing call, leaving st NULL if nothing was prepared.
       SQLITE_STATIC tells SQLite not to copy the bound text, which is fine for a literal that
       outlives the statement. */
    int ok = sqlite3_open(":memory:", &db) == SQLITE_OK &&
             sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER);"
                              "INSERT INTO settings VALUES('cash', 1250);"
                              "UPDATE settings SET value = value + 50 WHERE key = 'cash';",
                          NULL, NULL, NULL) == SQLITE_OK &&
             sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?", -1, &st, NULL) == SQLITE_OK &&
             sqlite3_bind_text(st, 1, "cash", -1, SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_step(st) == SQLITE_ROW;
    if (ok) cash = sqlite3_column_int64(st, 0);
    /* The statement goes before the connection: sqlite3_close() refuses to close while a prepared
       statement is outstanding. Finalizing NULL does nothing. */
    sqlite3_finalize(st);
    sqlite3_close(db);
    char detail[96];
    snprintf(detail, sizeof detail, "%s: in-memory table, cash read back as %lld", sqlite3_libversion(), cash);
    /* 1250 inserted plus 50 from the update gives 1300, so both statements must have run.
       sqlite3_threadsafe() is 0 only when the library was compiled without its mutexes, which
       makes the build option part of the check. */
    report("sqlite3", ok && cash == 1300 && sqlite3_threadsafe() == 0, detail);
}

static void check_bullet(void) {
    /* 120 steps of 1/60 s are the 2 s named in the detail text. Falling the 9.5 m to contact takes
       about 1.4 s, which leaves some 0.6 s to settle. */
    double y = smoke_bullet_drop(120);
    char detail[96];
    snprintf(detail, sizeof detail, "a ball dropped from 10 m rests at %.3f m after 2 s", y);
    /* The ball (radius 0.5) settles on the plane at y = 0. */
    report("bullet", y > 0.45 && y < 0.55, detail);
}

static void check_freetype_harfbuzz(const char *font_path) {
    FT_Library ft;
    FT_Face face;
    int ok = FT_Init_FreeType(&ft) == 0 && FT_New_Face(ft, font_path, 0, &face) == 0 &&
             FT_Set_Pixel_Sizes(face, 0, 32) == 0 && FT_Load_Char(face, 0x8F66 /* 车 */, FT_LOAD_RENDER) == 0;
    int w = ok ? (int)face->glyph->bitmap.width : 0;
    FT_Int major, minor, patch;
    FT_Library_Version(ft, &major, &minor, &patch);
    char detail[128];
    snprintf(detail, sizeof detail, "%d.%d.%d: a CJK glyph of the embedded font rendered %d px wide",
             major, minor, patch, w);
    /* At 32 pixels a full-width ideograph fills most of its square, so a bitmap of 20 pixels or
       less counts as a failure. */
    report("freetype", ok && w > 20, detail);

    hb_buffer_t *buf = hb_buffer_create();
    hb_font_t *font = NULL;
    unsigned glyphs = 0;
    /* HarfBuzz is only tried when FreeType could load the font. Otherwise glyphs stays 0 and the
       second report fails as well. */
    if (ok) {
        hb_blob_t *blob = hb_blob_create_from_file(font_path);
        hb_face_t *hface = hb_face_create(blob, 0);
        font = hb_font_create(hface);
        hb_buffer_add_utf8(buf, "Gunroad 车", -1, 0, -1);
        hb_buffer_guess_segment_properties(buf);
        hb_shape(font, buf, NULL, 0);
        /* After hb_shape() the codepoint field no longer holds a Unicode character but a glyph
           index in the font, which is why the loop can compare it with 0. */
        hb_glyph_info_t *info = hb_buffer_get_glyph_infos(buf, &glyphs);
        for (unsigned i = 0; i < glyphs; i++)
            if (info[i].codepoint == 0) ok = 0; /* .notdef: a character not found */
        hb_font_destroy(font);
        hb_face_destroy(hface);
        hb_blob_destroy(blob);
        FT_Done_Face(face);
    }
    hb_buffer_destroy(buf);
    FT_Done_FreeType(ft);
    snprintf(detail, sizeof detail, "%s: shaped \"Gunroad 车\" into %u glyphs", hb_version_string(), glyphs);
    /* Seven letters, a space and one ideograph make nine characters, expected to come out as one
       glyph each. */
    report("harfbuzz", ok && glyphs == 9, detail);
}

static void check_sdl(void) {
    /* Video and audio need a page; events, timers and surfaces do not. */
    int ok = SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    SDL_Event sent = {0}, got = {0};
    int seen = 0;
    if (ok) {
        sent.type = SDL_USEREVENT;
        sent.user.code = 42;
        ok = SDL_PushEvent(&sent) == 1;
        /* Drains the whole queue instead of looking at the first event, as SDL may have queued
           events of its own ahead of this one. */
        while (SDL_PollEvent(&got))
            if (got.type == SDL_USEREVENT && got.user.code == 42) seen = 1;
    }
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    Uint32 pixel = 0;
    /* A row is 8 pixels of 4 bytes, so index 9 is the second pixel of the second row. If the
       surface or the fill fails, pixel stays 0 and the colour comparison below fails. */
    if (s && SDL_FillRect(s, NULL, SDL_MapRGBA(s->format, 10, 20, 30, 255)) == 0)
        pixel = ((Uint32 *)s->pixels)[9];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    if (s) SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    char detail[128];
    snprintf(detail, sizeof detail, "%s: events and timer up, a user event came back %s, a filled surface reads %d,%d,%d",
             SDL_GetPlatform(), seen ? "yes" : "no", r, g, b);
    /* The platform name is part of the test, so a native build of this program fails here even
       with a working SDL. */
    report("SDL2", ok && seen && r == 10 && g == 20 && b == 30 && strcmp(SDL_GetPlatform(), "Emscripten") == 0,
           detail);
    SDL_FreeSurface(s);
}

static void check_sdl_ttf(const char *font_path) {
    int ok = TTF_Init() == 0;
    TTF_Font *font = ok ? TTF_OpenFont(font_path, 24) : NULL;
    int w = 0, h = 0;
    SDL_Surface *s = NULL;
    /* Script and direction need SDL2_ttf built with HarfBuzz. */
    int shaping = font && TTF_SetFontScriptName(font, "Hani") == 0 &&
                  TTF_SetFontDirection(font, TTF_DIRECTION_LTR) == 0;
    if (font) {
        SDL_Color white = {255, 255, 255, 255};
        /* Measured and rendered separately, so that layout and rasterising are both exercised. The
           limits in the report are loose lower bounds, not the font's exact metrics. */
        ok = TTF_SizeUTF8(font, "金钱 1250", &w, &h) == 0;
        s = TTF_RenderUTF8_Blended(font, "金钱 1250", white);
    }
    const SDL_version *v = TTF_Linked_Version();
    char detail[128];
    snprintf(detail, sizeof detail, "%d.%d.%d: text 金钱 1250 is %dx%d, rendered %dx%d, HarfBuzz shaping %s",
             v->major, v->minor, v->patch, w, h, s ? s->w : 0, s ? s->h : 0, shaping ? "on" : "off");
    report("SDL2_ttf", ok && font && s && w > 40 && h > 10 && shaping, detail);
    SDL_FreeSurface(s);
    /* The font has to be closed while SDL_ttf is still initialised, so this comes before
       TTF_Quit(). */
    if (font) TTF_CloseFont(font);
    TTF_Quit();
}

static void check_sdl_mixer(void) {
    /* Ogg Vorbis comes from the built-in stb_vorbis; no other decoder may be
     * built in (each would be dead weight in the download). */
    int ogg = Mix_Init(MIX_INIT_OGG);
    /* (Mix_Init answers with everything loaded so far, Ogg included.) */
    int others = Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_MID | MIX_INIT_OPUS) & ~MIX_INIT_OGG;
    /* Decoding needs an open device: Web Audio, which node lacks (and SDL's
     * dummy driver needs a thread, which this single-threaded SDL has not).
     * The browser tests play the game's sounds. */
    const SDL_version *v = Mix_Linked_Version();
    SDL_version sv;
    /* Asks the linked SDL for its version at run time; the SDL_VERSION macro would give that of
       the headers. */
    SDL_GetVersion(&sv);
    char detail[160];
    snprintf(detail, sizeof detail, "%d.%d.%d on SDL %d.%d.%d: Ogg Vorbis %s, other decoders %s",
             v->major, v->minor, v->patch, sv.major, sv.minor, sv.patch, (ogg & MIX_INIT_OGG) ? "on" : "off",
             others ? "on" : "off");
    /* Equality, not a bit test, for Ogg: another decoder reported by the first Mix_Init() fails
       the check too. */
    report("SDL2_mixer", ogg == MIX_INIT_OGG && others == 0, detail);
    Mix_Quit();
}

int main(void) {
    const char *font = "/data/font.ttc";
    check_zlib();
    check_png();
    check_sqlite();
    check_bullet();
    check_freetype_harfbuzz(font);
    check_sdl();
    check_sdl_ttf(font);
    check_sdl_mixer();
    /* check_sdl() leaves SDL initialised, so it is shut down here, after the last check that uses
       it. */
    SDL_Quit();
    if (failures) {
        printf("%d of the web dependencies failed\n", failures);
        return 1;
    }
    printf("all web dependencies link and work\n");
    return 0;
}
