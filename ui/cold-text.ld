/* Code that start-up never runs, laid out after the rest of the program's code, so that the
   pages the kernel maps in around each page start-up runs hold code that runs too (about
   130 kB less resident at the first paint). Only the place of the code changes: a file listed
   here that starts to run at start-up costs resident memory, nothing else. GNU ld gives the
   statements of a -T script with INSERT the first pick of input sections and keeps its default
   layout for everything else. */
SECTIONS
{
  .text.cold :
  {
    /* The C++ runtime's demangler (for the terminate message) and the exception unwinder. */
    *libstdc++.a:cp-demangle.o(.text .text.*)
    *libstdc++.a:vmi_class_type_info.o(.text .text.*)
    *libstdc++.a:eh_personality.o(.text .text.*)
    *libgcc_eh.a:unwind-dw2.o(.text .text.*)
    *libgcc_eh.a:unwind-dw2-fde-dip.o(.text .text.*)
    /* The click: reading the file and drawing the picture. */
    *libimage.a:DecodeGreyImage.cpp.o(.text .text.*)
    *libframework_core.a:TBitmap.cpp.o(.text .text.*)
    *libruntime.a:TMemoryStream.cpp.o(.text .text.*)
    *libruntime.a:ReadOnlyFile.cpp.o(.text .text.*)
  }
}
INSERT AFTER .text;
