/* Writes EMF+-only metafiles through libuemf's U_PMR_*_set record writers,
 * one file per record family, into the folder given as the only argument.
 * libuemf 0.2.8: U_PMR_write needs an accumulator (a null one crashes) and
 * takes the record (freeing it afterwards crashes); it writes each record in
 * an EMF comment of its own. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <uemf.h>
#include <upmf.h>

static char folder[4096];

/* Takes a nonzero value as failure, as libuemf's functions return it, and ends the program with
   status 1, so a broken file cannot pass unnoticed. */
static void Check(int failed, const char *what) {
  if (failed) {
    fprintf(stderr, "write_libuemf_emfplus_files: %s failed\n", what);
    exit(1);
  }
}

/* What one open file needs between Start and Finish: the output track, the handle table and the
   accumulator that U_PMR_write requires. Start creates all three and Finish frees them, so a
   PlusFile must not be used after Finish. */
typedef struct {
  EMFTRACK *et;
  EMFHANDLES *handles;
  U_PSEUDO_OBJ *sum;
} PlusFile;

/* The record belongs to this call and must not be touched afterwards. The objects it was built
   from stay with the caller, who frees them. The null check comes first, so a record that could
   not be made is reported by name. */
static void Put(PlusFile *f, U_PSEUDO_OBJ *record, const char *what) {
  Check(record == NULL, what);
  U_PMR_write(record, f->sum, f->et);
}

/* 200 x 100 device pixels; the EMF+ header without the dual flag. */
static PlusFile Start(const char *name) {
  PlusFile f = {NULL, NULL, NULL};
  /* Room for the longest folder (4095 characters), the slash and a file name of up to 103
     characters with its end. */
  char path[4200];
  snprintf(path, sizeof path, "%s/%s", folder, name);
  Check(emf_start(path, 4096, 4096, &f.et), "emf_start");
  Check(htable_create(128, 128, &f.handles), "htable_create");
  /* The bounds are inclusive, so 0 to 199 and 0 to 99 cover 200 x 100 pixels. The frame is in
     hundredths of a millimetre: 5000 x 2500 is 50 x 25 mm, the whole device given in the header
     record. */
  const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(199, 99));
  const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(5000, 2500));
  Check(emf_append((PU_ENHMETARECORD)U_EMRHEADER_set(bounds, frame, NULL, 0, NULL, sizel_set(200, 100),
                                                     sizel_set(50, 25), 0),
                   f.et, 1),
        "header");
  /* Must exist before the first Put, which hands it to the record writer. */
  f.sum = U_PO_create(NULL, 1024, 0, 0);
  U_PSEUDO_OBJ *version = U_PMF_GRAPHICSVERSION_set(2);
  Put(&f, U_PMR_HEADER_set(0, 0, version, 96, 96), "EMF+ header");
  U_PO_free(&version);
  return f;
}

/* The order is fixed: the EMF+ end record goes before the EMF end record, which closes the record
   stream, and emf_finish needs the track and the table that are freed after it. */
static void Finish(PlusFile *f) {
  Put(f, U_PMR_ENDOFFILE_set(), "EMF+ end");
  /* The last argument, 1, lets emf_append free the record, so it is not freed here. */
  Check(emf_append((PU_ENHMETARECORD)U_EMREOF_set(0, NULL, f->et), f->et, 1), "eof");
  Check(emf_finish(f->et, f->handles), "emf_finish");
  emf_free(&f->et);
  htable_free(&f->handles);
  U_PO_free(&f->sum);
}

static U_PSEUDO_OBJ *Color(uint8_t a, uint8_t r, uint8_t g, uint8_t b) { return U_PMF_ARGB_set(a, r, g, b); }

/* The caller owns the returned object and frees it. */
static U_PSEUDO_OBJ *Rect(float x, float y, float w, float h) {
  U_PMF_RECTF r = {x, y, w, h};
  return U_PMF_RECTF_set(&r);
}

/* Builds the pen from the inside out, colour to brush data to brush, then pen data and brush to
   pen, and stores it in object slot id. Later draw records name that slot, so this has to come
   before them. Put consumes just the object record; the five parts are freed here. */
static void DefineSolidPen(PlusFile *f, uint32_t id, float width) {
  U_PSEUDO_OBJ *color = Color(255, 0, 0, 255);
  U_PSEUDO_OBJ *data = U_PMF_SOLIDBRUSHDATA_set(color);
  U_PSEUDO_OBJ *brush = U_PMF_BRUSH_set(0xDBC01002, data);
  /* The width counts in pixels, and NULL leaves out the optional pen data such as caps, joins and
     dashes. */
  U_PSEUDO_OBJ *penData = U_PMF_PENDATA_set(U_UT_Pixel, width, NULL);
  U_PSEUDO_OBJ *pen = U_PMF_PEN_set(0xDBC01002, penData, brush);
  Put(f, U_PMR_OBJECT_PO_set(id, pen), "pen object");
  U_PO_free(&color);
  U_PO_free(&data);
  U_PO_free(&brush);
  U_PO_free(&penData);
  U_PO_free(&pen);
}

static void FillRects(void) {
  PlusFile f = Start("emfplus_fillrects.emf");
  U_PMF_RECTF r[2] = {{10, 10, 50, 30}, {100, 10, 20, 20}};
  U_PSEUDO_OBJ *color = Color(255, 255, 0, 0);
  U_PSEUDO_OBJ *rects = U_PMF_RECTFN_set(2, r);
  /* The colour stands where a brush is expected, so the record carries it itself and no brush
     object has to be defined first. */
  Put(&f, U_PMR_FILLRECTS_set(color, rects), "fill rects");
  U_PO_free(&color);
  U_PO_free(&rects);
  Finish(&f);
}

static void Lines(void) {
  PlusFile f = Start("emfplus_drawlines.emf");
  DefineSolidPen(&f, 1, 2);
  const U_PMF_POINTF points[] = {{10, 10}, {90, 10}, {90, 60}};
  U_PSEUDO_OBJ *p = U_PMF_POINTF_set(3, points);
  /* The second argument says whether the line closes: 0 draws two segments, 1 adds a third from
     (90, 60) back to (10, 10). Both records are built from the same point object, which is freed
     after the second. */
  Put(&f, U_PMR_DRAWLINES_set(1, 0, p), "open lines");
  Put(&f, U_PMR_DRAWLINES_set(1, 1, p), "closed lines");
  U_PO_free(&p);
  Finish(&f);
}

static void Paths(void) {
  PlusFile f = Start("emfplus_paths.emf");
  DefineSolidPen(&f, 1, 1);
  const U_PMF_POINTF points[] = {{0, 0}, {40, 0}, {40, 40}};
  /* One type per point: the start, a line, and a line whose flag closes the figure, which makes a
     triangle. */
  const uint8_t types[] = {U_PPT_Start, U_PPT_Line, U_PPT_Line | U_PTP_CloseSubpath};
  U_PSEUDO_OBJ *pp = U_PMF_POINTF_set(3, points);
  U_PSEUDO_OBJ *pt = U_PMF_PATHPOINTTYPE_set(3, types);
  U_PSEUDO_OBJ *path = U_PMF_PATH_set(0xDBC01002, pp, pt);
  Put(&f, U_PMR_OBJECT_PO_set(2, path), "path object");
  U_PSEUDO_OBJ *brush = Color(255, 0, 128, 0);
  /* The path comes from slot 2. The fill carries its colour, while the draw record below takes the
     pen from slot 1, so both slots must be defined by now. */
  Put(&f, U_PMR_FILLPATH_set(2, brush), "fill path");
  Put(&f, U_PMR_DRAWPATH_set(2, 1), "draw path");
  U_PO_free(&pp);
  U_PO_free(&pt);
  U_PO_free(&path);
  U_PO_free(&brush);
  Finish(&f);
}

static void Shapes(void) {
  PlusFile f = Start("emfplus_shapes.emf");
  DefineSolidPen(&f, 1, 1);
  U_PSEUDO_OBJ *brush = Color(255, 0, 0, 255);
  U_PSEUDO_OBJ *r = Rect(10, 10, 60, 40);
  Put(&f, U_PMR_FILLELLIPSE_set(brush, r), "fill ellipse");
  Put(&f, U_PMR_DRAWELLIPSE_set(1, r), "draw ellipse");
  /* The pies and the arc share the ellipse's rectangle and take a start angle and a sweep in
     degrees: 0 to 90, 90 to 180 and 180 to 270, so each covers a different quarter. */
  Put(&f, U_PMR_FILLPIE_set(0, 90, brush, r), "fill pie");
  Put(&f, U_PMR_DRAWPIE_set(1, 90, 90, r), "draw pie");
  Put(&f, U_PMR_DRAWARC_set(1, 180, 90, r), "draw arc");
  Put(&f, U_PMR_DRAWRECTS_set(1, r), "draw rects");
  U_PO_free(&brush);
  U_PO_free(&r);
  Finish(&f);
}

static void Curves(void) {
  PlusFile f = Start("emfplus_curves.emf");
  DefineSolidPen(&f, 1, 1);
  const U_PMF_POINTF points[] = {{10, 50}, {40, 10}, {70, 50}, {100, 10}};
  U_PSEUDO_OBJ *p = U_PMF_POINTF_set(4, points);
  /* Offset 0 with 3 segments uses all four points, as n points have n - 1 segments between them. */
  Put(&f, U_PMR_DRAWCURVE_set(1, 0.5f, 0, 3, p), "draw curve");
  Put(&f, U_PMR_DRAWCLOSEDCURVE_set(1, 0.5f, p), "draw closed curve");
  U_PSEUDO_OBJ *brush = Color(255, 200, 0, 0);
  Put(&f, U_PMR_FILLCLOSEDCURVE_set(U_WINDING, 0.5f, brush, p), "fill closed curve, winding");
  /* Four points are exactly one cubic Bezier: a start, two controls and an end. Each further curve
     would need three more. */
  Put(&f, U_PMR_DRAWBEZIERS_set(1, p), "draw beziers");
  U_PMF_POINTF polygon[] = {{120, 10}, {190, 10}, {150, 90}};
  U_PSEUDO_OBJ *pg = U_PMF_POINTF_set(3, polygon);
  Put(&f, U_PMR_FILLPOLYGON_set(brush, pg), "fill polygon");
  U_PO_free(&p);
  U_PO_free(&pg);
  U_PO_free(&brush);
  Finish(&f);
}

/* The order of the records is the content here: each of the three fills draws the same 10 x 10
   square under a different state, left by the records before it. */
static void State(void) {
  PlusFile f = Start("emfplus_state.emf");
  U_PSEUDO_OBJ *brush = Color(255, 0, 0, 0);
  U_PMF_RECTF unit = {0, 0, 10, 10};
  U_PSEUDO_OBJ *rects = U_PMF_RECTFN_set(1, &unit);
  /* Maps x to 2x + 50 and y to 2y. With the translation by (5, 5) prepended, the corner (0, 0)
     first becomes (5, 5) and then (60, 10); appended it would end at (55, 5). The square becomes
     20 x 20. */
  U_PMF_TRANSFORMMATRIX m = {2, 0, 0, 2, 50, 0};
  U_PSEUDO_OBJ *tm = U_PMF_TRANSFORMMATRIX_set(&m);
  Put(&f, U_PMR_SAVE_set(1), "save");
  Put(&f, U_PMR_SETWORLDTRANSFORM_set(tm), "set world transform");
  Put(&f, U_PMR_TRANSLATEWORLDTRANSFORM_set(0, 5, 5), "translate, prepended");
  Put(&f, U_PMR_FILLRECTS_set(brush, rects), "fill under the transform");
  /* Takes the same number as the save, and drops the world transform before the page unit changes,
     so the next fill shows the page unit alone. */
  Put(&f, U_PMR_RESTORE_set(1), "restore");
  Put(&f, U_PMR_SETPAGETRANSFORM_set(U_UT_Point, 1.0f), "page in points");
  Put(&f, U_PMR_FILLRECTS_set(brush, rects), "fill in points");
  U_PSEUDO_OBJ *clip = Rect(0, 0, 5, 5);
  /* Read in the page unit set above, so it is 5 x 5 points and leaves a quarter of the next square
     visible. */
  Put(&f, U_PMR_SETCLIPRECT_set(U_CM_Intersect, clip), "clip rect");
  Put(&f, U_PMR_FILLRECTS_set(brush, rects), "fill clipped");
  Put(&f, U_PMR_RESETCLIP_set(), "reset clip");
  U_PO_free(&brush);
  U_PO_free(&rects);
  U_PO_free(&tm);
  U_PO_free(&clip);
  Finish(&f);
}

static void Text(void) {
  PlusFile f = Start("emfplus_string.emf");
  const uint16_t family[] = {'D', 'e', 'j', 'a', 'V', 'u', ' ', 'S', 'a', 'n', 's'};
  /* The 11 is the length of the family name in UTF-16 units; the array has no terminating zero, so
     the count must follow any change of the name. The same holds for the 5 of the text below. */
  U_PSEUDO_OBJ *font = U_PMF_FONT_set(0xDBC01002, 12.0f, U_UT_Pixel, 0, 11, family);
  Put(&f, U_PMR_OBJECT_PO_set(3, font), "font object");
  const uint16_t text[] = {'H', 'e', 'l', 'l', 'o'};
  U_PSEUDO_OBJ *brush = Color(255, 0, 0, 0);
  U_PSEUDO_OBJ *layout = Rect(10, 10, 150, 40);
  Put(&f, U_PMR_DRAWSTRING_set(3, brush, 0xFFFFFFFFu, 5, layout, text), "draw string");
  U_PO_free(&font);
  U_PO_free(&brush);
  U_PO_free(&layout);
  Finish(&f);
}

static void Unsupported(void) {
  PlusFile f = Start("emfplus_unsupported.emf");
  Put(&f, U_PMR_SETANTIALIASMODE_set(U_SM_AntiAlias8x4, 1), "antialias mode, skipped");
  Put(&f, U_PMR_STROKEFILLPATH_set(), "stroke-fill path, reported");
  U_PSEUDO_OBJ *brush = Color(255, 0, 0, 0);
  U_PSEUDO_OBJ *r = Rect(0, 0, 10, 10);
  /* An ordinary fill comes last, so a reader that gives up at one of the two records before it
     never draws the ellipse. */
  Put(&f, U_PMR_FILLELLIPSE_set(brush, r), "fill ellipse");
  U_PO_free(&brush);
  U_PO_free(&r);
  Finish(&f);
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: write_libuemf_emfplus_files FOLDER\n");
    return 2;
  }
  /* Start reads this folder, so it has to be set before the first writer runs. A wrong argument
     count returns 2, a failed write exits with 1. */
  snprintf(folder, sizeof folder, "%s", argv[1]);
  FillRects();
  Lines();
  Paths();
  Shapes();
  Curves();
  State();
  Text();
  Unsupported();
  return 0;
}
