/* Writes metafiles record by record through libuemf, one file per record
 * family and header form, into the folder given as the only argument. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <uemf.h>
#include <uwmf.h>

static char folder[4096];

/* Returns a static buffer that the next call overwrites, so the result is for immediate use, as in
   the two start calls. */
static const char *PathOf(const char *name) {
  static char path[4200];
  snprintf(path, sizeof path, "%s/%s", folder, name);
  return path;
}

/* Ends the program with status 1 at the first failing libuemf call, so what follows can rely on
   each step before it. */
static void Check(int failed, const char *what) {
  if (failed) {
    fprintf(stderr, "write_libuemf_files: %s failed\n", what);
    exit(1);
  }
}

/* Returns the track and hands the table out through handles; both go to FinishEmf, which frees
   them. */
static EMFTRACK *StartEmf(const char *name, EMFHANDLES **handles) {
  EMFTRACK *et = NULL;
  Check(emf_start(PathOf(name), 4096, 4096, &et), "emf_start");
  Check(htable_create(128, 128, handles), "htable_create");
  /* 200 x 100 device pixels on 50 x 25 mm, a frame of 40 x 20 mm. */
  const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(159, 79));
  /* Hundredths of a millimetre. The device has 200 pixels on 50 mm, or 4 per millimetre, so 40 x
     20 mm are 160 x 80 pixels, the inclusive bounds 0 to 159 and 0 to 79 above. */
  const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(4000, 2000));
  Check(emf_append((PU_ENHMETARECORD)U_EMRHEADER_set(bounds, frame, NULL, 0, NULL, sizel_set(200, 100),
                                                     sizel_set(50, 25), 0),
                   et, 1),
        "header");
  return et;
}

/* The pointers come by value, so freeing clears just the local copies; the caller must not use its
   own afterwards. The end record goes in before emf_finish, which needs both. */
static void FinishEmf(EMFTRACK *et, EMFHANDLES *handles) {
  Check(emf_append((PU_ENHMETARECORD)U_EMREOF_set(0, NULL, et), et, 1), "eof");
  Check(emf_finish(et, handles), "emf_finish");
  emf_free(&et);
  htable_free(&handles);
}

/* Takes over the record: the 1 makes emf_append free it. */
static void Append(EMFTRACK *et, char *record, const char *what) {
  Check(emf_append((PU_ENHMETARECORD)record, et, 1), what);
}

static void MapModes(void) {
  EMFHANDLES *h = NULL;
  EMFTRACK *et = StartEmf("libuemf_mapmodes.emf", &h);
  /* Comes before the extents, because a fixed map mode ignores them. */
  Append(et, U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC), "map mode");
  Append(et, U_EMRSETWINDOWEXTEX_set(sizel_set(1000, 500)), "window extent");
  Append(et, U_EMRSETVIEWPORTEXTEX_set(sizel_set(200, 100)), "viewport extent");
  Append(et, U_EMRSETWINDOWORGEX_set(point32_set(10, 20)), "window origin");
  /* Numerator and denominator for x, then for y: the viewport extent goes from 200 x 100 to 300 x
     100. With the window origin and the translation by (5, 5), the polyline's point (500, 250)
     lands at x = (505 - 10) * 300 / 1000 = 148.5 and y = (255 - 20) * 100 / 500 = 47. */
  Append(et, U_EMRSCALEVIEWPORTEXTEX_set(3, 2, 1, 1), "scale viewport");
  Append(et, U_EMRMODIFYWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 5, 5), U_MWT_LEFTMULTIPLY), "world transform");
  Append(et, U_EMRSAVEDC_set(), "save");
  Append(et, U_EMRSETMAPMODE_set(U_MM_LOMETRIC), "low metric");
  /* -1 goes back to the latest saved state, so the low metric mode has no effect on the polyline. */
  Append(et, U_EMRRESTOREDC_set(-1), "restore");
  const U_POINT16 points[] = {{0, 0}, {500, 250}, {1000, 0}};
  Append(et, U_EMRPOLYLINE16_set(rectl_set(point32_set(0, 0), point32_set(1000, 250)), 3, points), "polyline");
  FinishEmf(et, h);
}

static void Clips(void) {
  EMFHANDLES *h = NULL;
  EMFTRACK *et = StartEmf("libuemf_clips.emf", &h);
  /* The clip records build on each other, so their order decides the final region: cut to a
     rectangle, take a hole out, add the two region rectangles, then shift the result by (5, 5). */
  Append(et, U_EMRINTERSECTCLIPRECT_set(rectl_set(point32_set(10, 10), point32_set(150, 70))), "intersect");
  Append(et, U_EMREXCLUDECLIPRECT_set(rectl_set(point32_set(20, 20), point32_set(40, 40))), "exclude");
  U_RECTL rects[2] = {rectl_set(point32_set(0, 0), point32_set(50, 50)), rectl_set(point32_set(60, 0), point32_set(90, 30))};
  /* The 2 is the number of rectangles, and the bounds enclose both of them. */
  PU_RGNDATA region = rgndata_set(rgndataheader_set(2, rectl_set(point32_set(0, 0), point32_set(90, 50))), rects);
  Append(et, U_EMREXTSELECTCLIPRGN_set(U_RGN_OR, region), "select clip region");
  free(region);
  Append(et, U_EMROFFSETCLIPRGN_set(point32_set(5, 5)), "offset");
  /* Moves the current clip into the meta region and resets the clip; the rectangle drawn next is
     still limited by it. */
  Append(et, U_EMRSETMETARGN_set(), "meta region");
  Append(et, U_EMRRECTANGLE_set(rectl_set(point32_set(0, 0), point32_set(159, 79))), "rectangle");
  FinishEmf(et, h);
}

static void Shapes(void) {
  EMFHANDLES *h = NULL;
  EMFTRACK *et = StartEmf("libuemf_shapes.emf", &h);
  const U_POINT16 points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {20, 20}, {30, 20}, {30, 30}};
  /* Splits the point list into a triangle and a four-point polygon. The sum, 3 + 4, must equal the
     7 passed as the total below. */
  const uint32_t counts[] = {3, 4};
  Append(et, U_EMRPOLYPOLYGON16_set(rectl_set(point32_set(0, 0), point32_set(30, 30)), 2, counts, 7, points),
         "polypolygon");
  Append(et, U_EMRRECTANGLE_set(rectl_set(point32_set(5, 5), point32_set(100, 60))), "rectangle");
  FinishEmf(et, h);
}

/* An EMF whose first record after the header carries the EMF+ header; flags
 * bit 0 marks the EMF records as a complete fallback (a dual file). */
static void EmfPlus(const char *name, uint16_t flags) {
  EMFHANDLES *h = NULL;
  EMFTRACK *et = StartEmf(name, &h);
  unsigned char plus[32] = {0};
  /* Eight words, 32 bytes: the four-byte identifier and a record of 28, of which 12 are its header
     and 16 its data. The flags fill the upper half of the second word, so a dual file has
     0x00014001 there. */
  const uint32_t words[] = {0x2B464D45u /* "EMF+" */, 0x4001u | ((uint32_t)flags << 16), 28, 16, 0xDBC01002u, 0, 96, 96};
  memcpy(plus, words, sizeof words);
  Append(et, U_EMRCOMMENT_set(32, (const char *)plus), "EMF+ header");
  /* The end record is a bare 12-byte header with no data, so the comment is 16 bytes with the
     identifier. */
  const uint32_t eof[] = {0x2B464D45u, 0x4002u, 12, 0};
  Append(et, U_EMRCOMMENT_set(16, (const char *)eof), "EMF+ end");
  /* A plain EMF record outside the EMF+ data, so the file draws something when its EMF records are
     played. */
  Append(et, U_EMRRECTANGLE_set(rectl_set(point32_set(5, 5), point32_set(100, 60))), "rectangle");
  FinishEmf(et, h);
}

static void Wmf(const char *name, int placeable) {
  WMFTRACK *wt = NULL;
  WMFHANDLES *wh = NULL;
  Check(wmf_start(PathOf(name), 4096, 4096, &wt), "wmf_start");
  Check(wmf_htable_create(128, 128, &wh), "wmf_htable_create");
  /* A size in inches makes libuemf write the placeable header; NULL leaves it out. At 1440 units
     per inch, 2 x 1 inches are 2880 x 1440 units, the window extent set below. */
  U_PAIRF *size = placeable ? U_PAIRF_set(2.0f, 1.0f) : NULL;
  Check(wmf_header_append((U_METARECORD *)U_WMRHEADER_set(size, 1440), wt, 1), "wmf header");
  free(size);
  Check(wmf_append((U_METARECORD *)U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC), wt, 1), "map mode");
  Check(wmf_append((U_METARECORD *)U_WMRSETWINDOWEXT_set(point16_set(2880, 1440)), wt, 1), "window extent");
  Check(wmf_append((U_METARECORD *)U_WMRSAVEDC_set(), wt, 1), "save");
  const U_POINT16 points[] = {{0, 0}, {1440, 720}, {2880, 0}};
  Check(wmf_append((U_METARECORD *)U_WMRPOLYLINE_set(3, points), wt, 1), "polyline");
  Check(wmf_append((U_METARECORD *)U_WMREOF_set(), wt, 1), "eof");
  Check(wmf_finish(wt), "wmf_finish");
  wmf_free(&wt);
  wmf_htable_free(&wh);
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: write_libuemf_files FOLDER\n");
    return 2;
  }
  snprintf(folder, sizeof folder, "%s", argv[1]);
  MapModes();
  Clips();
  Shapes();
  /* The two files have the same records and differ in the dual flag alone, as the two WMF files
     below differ in the placeable header. */
  EmfPlus("libuemf_plus_only.emf", 0);
  EmfPlus("libuemf_dual.emf", 1);
  Wmf("libuemf_plain.wmf", 0);
  Wmf("libuemf_placeable.wmf", 1);
  return 0;
}
