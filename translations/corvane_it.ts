<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: corvane [OPTION]... [FILE]...
Print photos (JPEG and Windows bitmap files) with a step-by-step wizard.
The FILEs are added to the photo list at start, in the order given.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
  --             end of options: the names after it are files, even if they
                 begin with a dash
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a special file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TFDAbout</name>
    <message>
        <source>Corvane 2.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TFMain</name>
    <message>
        <source>Corvane 2.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FileName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
