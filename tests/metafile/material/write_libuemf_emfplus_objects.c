/* Writes EMF+ object data through libuemf's U_PMF_*_set object writers, one
 * file per object (the bytes an Object record carries), into the folder given
 * as the only argument. The tests read each file as the data of an object of
 * the type its name starts with. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <upmf.h>

static char folder[4096];

/* Takes a pointer, so the same check serves for objects and for an opened file; passing NULL
   forces the failure. */
static void Check(const void *made, const char *what) {
  if (made == NULL) {
    fprintf(stderr, "write_libuemf_emfplus_objects: %s failed\n", what);
    exit(1);
  }
}

/* Takes over po and frees it, so a caller can pass a freshly made object directly. A null object
   is reported under the file's name before any file is opened. */
static void Write(const char *name, U_PSEUDO_OBJ *po) {
  Check(po, name);
  char path[4200];
  snprintf(path, sizeof path, "%s/%s.bin", folder, name);
  FILE *f = fopen(path, "wb");
  Check(f, path);
  /* Writes just the Used bytes of the object, with no record header around them. A short write
     ends the program, so a truncated file does not go unreported. */
  if (fwrite(po->Data, 1, po->Used, f) != po->Used) Check(NULL, path);
  fclose(f);
  U_PO_free(&po);
}

/* The version word at the start of the objects: the signature above the low twelve bits, the
   version number 2 in them. */
static const uint32_t kVersion = (U_GFVR_PMF << 12) | 2;

/* The colour and the brush data are freed here; the brush goes to the caller, who passes it to
   Write or frees it. */
static U_PSEUDO_OBJ *Solid(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  U_PSEUDO_OBJ *color = U_PMF_ARGB_set(a, r, g, b);
  U_PSEUDO_OBJ *data = U_PMF_SOLIDBRUSHDATA_set(color);
  U_PSEUDO_OBJ *brush = U_PMF_BRUSH_set(kVersion, data);
  U_PO_free(&color);
  U_PO_free(&data);
  return brush;
}

/* Both arrays must hold n entries, one type for each point. The caller owns the result. */
static U_PSEUDO_OBJ *Path(uint32_t n, const U_PMF_POINTF *points, const uint8_t *types) {
  U_PSEUDO_OBJ *p = U_PMF_POINTF_set(n, points);
  U_PSEUDO_OBJ *t = U_PMF_PATHPOINTTYPE_set(n, types);
  U_PSEUDO_OBJ *path = U_PMF_PATH_set(kVersion, p, t);
  U_PO_free(&p);
  U_PO_free(&t);
  return path;
}

static void Brushes(void) {
  Write("brush_solid", Solid(0x80, 10, 20, 30));

  U_PSEUDO_OBJ *fg = U_PMF_ARGB_set(255, 255, 0, 0), *bg = U_PMF_ARGB_set(255, 0, 0, 255);
  U_PSEUDO_OBJ *hatch = U_PMF_HATCHBRUSHDATA_set(5, fg, bg);
  Write("brush_hatch", U_PMF_BRUSH_set(kVersion, hatch));
  /* Write frees the brush built from this data, not the data itself, so each part is released
     separately. */
  U_PO_free(&hatch);

  U_PMF_LINEARGRADIENTBRUSHDATA lg;
  /* Clears the fields that are not set below. */
  memset(&lg, 0, sizeof lg);
  lg.WrapMode = 1;
  lg.RectF = (U_PMF_RECTF){0, 0, 100, 50};
  /* The members run blue, green, red, alpha, so this is opaque red and the end colour opaque blue. */
  lg.StartColor = (U_PMF_ARGB){0, 0, 255, 255};
  lg.EndColor = (U_PMF_ARGB){255, 0, 0, 255};
  const U_FLOAT positions[] = {0.0f, 0.5f, 1.0f};
  /* Red at 0, green at 0.5 and blue at 1: the outer two repeat the start and end colours above,
     and each entry pairs with the position of the same index. */
  const U_PMF_ARGB colors[] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}};
  U_PSEUDO_OBJ *argbs = U_PMF_ARGBN_set(3, (U_PMF_ARGB *)colors);
  U_PSEUDO_OBJ *blend = U_PMF_BLENDCOLORS_set(3, positions, argbs);
  /* An output: the call below sets the bits for the optional parts it was given, here the blend
     colours. They must reach lg.Flags before the brush data is built, or the flags would not
     describe the data that follows. */
  uint32_t flags = 0;
  U_PSEUDO_OBJ *optional = U_PMF_LINEARGRADIENTBRUSHOPTIONALDATA_set(&flags, NULL, blend, NULL, NULL);
  lg.Flags = flags;
  U_PSEUDO_OBJ *lgd = U_PMF_LINEARGRADIENTBRUSHDATA_set(&lg, optional);
  Write("brush_linear_preset", U_PMF_BRUSH_set(kVersion, lgd));
  U_PO_free(&argbs);
  U_PO_free(&blend);
  U_PO_free(&optional);
  U_PO_free(&lgd);

  U_PO_free(&fg);
  U_PO_free(&bg);
}

/* Both pens are built from the one brush, which is therefore freed last. */
static void Pens(void) {
  U_PSEUDO_OBJ *brush = Solid(255, 0, 0, 0);
  U_PSEUDO_OBJ *data = U_PMF_PENDATA_set(U_UT_Point, 1.5f, NULL);
  Write("pen_points", U_PMF_PEN_set(kVersion, data, brush));
  U_PO_free(&data);

  /* The flags name the arguments that count: the two caps, the join and the line style. The zeros
     and NULLs stand for parts that are not stored. */
  U_PSEUDO_OBJ *optional = U_PMF_PENOPTIONALDATA_set(U_PD_StartCap | U_PD_EndCap | U_PD_Join | U_PD_LineStyle,
                                                     NULL, U_LCT_ArrowAnchor, U_LCT_Round, U_LJT_Bevel, 0,
                                                     U_LS_Dash, 0, 0, NULL, 0, NULL, NULL, NULL);
  data = U_PMF_PENDATA_set(U_UT_Pixel, 4.0f, optional);
  Write("pen_caps", U_PMF_PEN_set(kVersion, data, brush));
  U_PO_free(&optional);
  U_PO_free(&data);
  U_PO_free(&brush);
}

static void Paths(void) {
  const U_PMF_POINTF lines[] = {{0, 0}, {10, 0}, {10, 10}};
  const uint8_t lineTypes[] = {U_PPT_Start, U_PPT_Line, U_PPT_Line | U_PTP_CloseSubpath};
  Write("path_closed_lines", Path(3, lines, lineTypes));

  /* Seven points make two joined cubic curves: one start and three points for each curve, with (4,
     0) as the end of the first and the start of the second. */
  const U_PMF_POINTF beziers[] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}, {5, -2}, {7, -2}, {8, 0}};
  const uint8_t bezierTypes[] = {U_PPT_Start, U_PPT_Bezier, U_PPT_Bezier, U_PPT_Bezier,
                                 U_PPT_Bezier, U_PPT_Bezier, U_PPT_Bezier};
  Write("path_beziers", Path(7, beziers, bezierTypes));

  const U_PMF_POINTF two[] = {{0, 0}, {5, 0}, {0, 5}, {5, 5}};
  /* The second start opens a new figure. The first is closed, the second stays open, so the two
     differ in more than position. */
  const uint8_t twoTypes[] = {U_PPT_Start, U_PPT_Line | U_PTP_CloseSubpath, U_PPT_Start, U_PPT_Line};
  Write("path_two_figures", Path(4, two, twoTypes));

  /* Integer points, stored in 16 bits each. 300 and -400 do not fit one byte, and the negative
     values show whether the sign is kept. The three line types from above are used again. */
  const U_PMF_POINT shorts[] = {{-1, 2}, {300, -400}, {0, 0}};
  U_PSEUDO_OBJ *p = U_PMF_POINT_set(3, shorts);
  U_PSEUDO_OBJ *t = U_PMF_PATHPOINTTYPE_set(3, lineTypes);
  Write("path_compressed", U_PMF_PATH_set(kVersion, p, t));
  U_PO_free(&p);
  U_PO_free(&t);

  /* Eight bytes of offsets: libuemf pads relative points to four bytes
   * before the types, which the format does not do. */
  const U_PMF_POINTF relative[] = {{5, -1}, {21, 62}, {22, 63}, {23, 64}};
  /* Taken as steps from the point before, the points are (5, -1), (16, 63), (1, 1) and (1, 1).
     Each value lies within the -64 to 63 of a one-byte integer, which gives four times two bytes. */
  const uint8_t relativeTypes[] = {U_PPT_Start, U_PPT_Line, U_PPT_Line, U_PPT_Line | U_PTP_CloseSubpath};
  p = U_PMF_POINTR_set(4, relative);
  t = U_PMF_PATHPOINTTYPE_set(4, relativeTypes);
  Write("path_relative", U_PMF_PATH_set(kVersion, p, t));
  U_PO_free(&p);
  U_PO_free(&t);
}

static U_PSEUDO_OBJ *RectNode(float x, float y, float w, float h) {
  U_PMF_RECTF r = {x, y, w, h};
  U_PSEUDO_OBJ *rect = U_PMF_RECTF_set(&r);
  /* The node is built from the rectangle object, which is then freed; the caller frees the node. */
  U_PSEUDO_OBJ *node = U_PMF_REGIONNODE_set(U_RNDT_Rect, rect);
  U_PO_free(&rect);
  return node;
}

static void Regions(void) {
  /* The order matters for an exclusion: the left square, x 0 to 10, loses what the right one, x 5
     to 15, covers, which leaves x 0 to 5. */
  U_PSEUDO_OBJ *left = RectNode(0, 0, 10, 10), *right = RectNode(5, 0, 10, 10);
  U_PSEUDO_OBJ *kids = U_PMF_REGIONNODECHILDNODES_set(left, right);
  U_PSEUDO_OBJ *root = U_PMF_REGIONNODE_set(U_RNDT_Exclude, kids);
  /* The 2 counts the child nodes below the root. The path region further down is a single node and
     so has 0. */
  Write("region_exclude", U_PMF_REGION_set(kVersion, 2, root));
  U_PO_free(&left);
  U_PO_free(&right);
  U_PO_free(&kids);
  U_PO_free(&root);

  const U_PMF_POINTF triangle[] = {{0, 0}, {20, 0}, {0, 20}};
  const uint8_t types[] = {U_PPT_Start, U_PPT_Line, U_PPT_Line | U_PTP_CloseSubpath};
  U_PSEUDO_OBJ *path = Path(3, triangle, types);
  /* A path needs this wrapper before it can become a region node, while a rectangle goes in
     directly. */
  U_PSEUDO_OBJ *pathNode = U_PMF_REGIONNODEPATH_set(path);
  root = U_PMF_REGIONNODE_set(U_RNDT_Path, pathNode);
  Write("region_path", U_PMF_REGION_set(kVersion, 0, root));
  U_PO_free(&path);
  U_PO_free(&pathNode);
  U_PO_free(&root);
}

static void Fonts(void) {
  /* libuemf stores a name only up to a U+0000, whatever the length says. */
  const uint16_t name[] = {'A', 'r', 'i', 'a', 'l'};
  /* The first 5 holds style bits, 1 for bold and 4 for underline; the second is the length of the
     name. */
  Write("font_arial", U_PMF_FONT_set(kVersion, 12.0f, U_UT_Point, 5, 5, name));
}

static void Images(void) {
  /* 2 x 2 ARGB pixels: blue, green / red, white (B, G, R, A per pixel). */
  const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  /* Width, height and the bytes per row: two pixels of four bytes make 8, and two rows make the 16
     bytes above. */
  U_PMF_BITMAP bs = {2, 2, 8, U_PF_32bppARGB, U_BDT_Pixel};
  U_PSEUDO_OBJ *bd = U_PMF_BITMAPDATA_set(NULL, sizeof pixels, (const char *)pixels);
  U_PSEUDO_OBJ *bitmap = U_PMF_BITMAP_set(&bs, bd);
  Write("image_bitmap_argb", U_PMF_IMAGE_set(kVersion, bitmap));
  U_PO_free(&bd);
  U_PO_free(&bitmap);

  /* An indexed 8-bit bitmap with a 256-colour palette. */
  U_PMF_ARGB palette[256];
  /* Blue and red rise with the index while green falls: entry 0 is pure green, entry 255 magenta.
     Neighbouring entries differ, so an index read wrongly by one changes the colour. */
  for (int i = 0; i < 256; ++i) palette[i] = (U_PMF_ARGB){(uint8_t)i, (uint8_t)(255 - i), (uint8_t)i, 255};
  /* Each row has two indexes and two padding bytes, as rows fill up to four bytes: 3 rows of 4
     bytes give 12. Reading without the row length would take padding for pixels. */
  const unsigned char indexes[] = {0, 255, 0, 0, 128, 64, 0, 0, 1, 2, 0, 0};
  U_PSEUDO_OBJ *pal = U_PMF_PALETTE_set(0, 256, palette);
  U_PMF_BITMAP ibs = {2, 3, 4, U_PF_8bppIndexed, U_BDT_Pixel};
  bd = U_PMF_BITMAPDATA_set(pal, sizeof indexes, (const char *)indexes);
  bitmap = U_PMF_BITMAP_set(&ibs, bd);
  Write("image_bitmap_indexed", U_PMF_IMAGE_set(kVersion, bitmap));
  U_PO_free(&pal);
  U_PO_free(&bd);
  U_PO_free(&bitmap);
}

static void StringFormats(void) {
  U_PMF_STRINGFORMAT sf;
  /* Fields not named below stay zero. */
  memset(&sf, 0, sizeof sf);
  sf.Version = kVersion;
  sf.Flags = 0x1000;
  /* The two alignments and the trimming get different values, as do the margins and the tracking,
     so fields read in the wrong order would not compare equal. */
  sf.StringAlignment = 1;
  sf.LineAlign = 2;
  sf.LeadingMargin = 0.25f;
  sf.TrailingMargin = 0.5f;
  sf.Tracking = 1.0f;
  sf.Trimming = 3;
  /* NULL means that no variable data, such as tab stops, follows the fixed fields. */
  Write("stringformat_centred", U_PMF_STRINGFORMAT_set(&sf, NULL));
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: write_libuemf_emfplus_objects FOLDER\n");
    return 2;
  }
  /* Write reads this folder, so it is set before the first object is written. */
  snprintf(folder, sizeof folder, "%s", argv[1]);
  Brushes();
  Pens();
  Paths();
  Regions();
  Fonts();
  Images();
  StringFormats();
  return 0;
}
