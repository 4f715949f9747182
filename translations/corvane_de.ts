<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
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
        <translation>Aufruf: corvane [OPTION]... [DATEI]...
Druckt Fotos (JPEG- und Windows-Bitmap-Dateien) Schritt für Schritt mit einem
Assistenten.
Die DATEIen werden beim Start in der angegebenen Reihenfolge zur Fotoliste
hinzugefügt.

  -h, --help     diese Hilfe anzeigen und beenden
  -v, --version  die Version anzeigen und beenden
  --             Ende der Optionen: die Namen danach sind Dateien, auch wenn
                 sie mit einem Bindestrich beginnen
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>Weitere Informationen erhalten Sie mit „corvane --help“.</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Corvane-Team</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2, %3 x %4 Pixel</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 Pixel</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>%1 Pixel pro Zoll</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1 Zoll = ca. %2 cm</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb des gültigen Bereichs (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>Es ist %1, keine Datei</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Das Bitmap-Bild ist ungültig</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG-Fehler #%1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>Die JPEG-Datei hat zu viele Scans (mehr als %1)</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>Nicht genügend Speicher für eine Bitmap mit %1 x %2 Pixeln</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>Ungültiges Pixelformat: %1 Bit pro Pixel</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>Ungültiger ImageList-Index</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Derzeit ist kein Standarddrucker ausgewählt</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>Der ausgewählte Drucker unterstützt diesen Vorgang nicht</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Der ausgewählte Drucker ist ungültig</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Druckvorgang läuft</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>Druckerindex außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>Die Spool-Datei des Auftrags kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>Die Spool-Datei des Auftrags kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>die Datei ist unvollständig geblieben</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>Zur &amp;Startseite</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>Zur &amp;letzten Seite</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertig stellen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Druckereigenschaften</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Rechts:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Hochformat</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>Druckeroptionen</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Kopien:</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Druckeinrichtung</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>Konflikte auflösen</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Benutzerdefinierte Größe</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>Steht im Konflikt mit anderen Einstellungen</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>Der Drucker kann diese Einstellungen nicht zusammen verwenden: %1.</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Einheit:</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-Datei</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>Datei&amp;name:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Dateien des Typs:</translation>
    </message>
</context>
<context>
    <name>corvane::TFDAbout</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation>Autoren:</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>Kontakt:</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>Eine E-Mail an die Entwickler schreiben</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>Die Website der Entwickler öffnen</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>Wenn Ihnen diese Freeware gefällt, spenden Sie dem Autor bitte einen kleinen Betrag...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>Die Spendenseite öffnen</translation>
    </message>
</context>
<context>
    <name>corvane::TFMain</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation>Möchten Sie das Programm beenden?</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>Zu druckendes Foto,</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> Pixel</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>Willkommen bei Corvane 2.0</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>Jetzt haben Sie Ihre Fotoausdrucke im Griff.</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>Bitte klicken Sie auf „Weiter“...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>Bitte Bild(er) öffnen</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>Bitte öffnen Sie ein oder mehrere Bilder zum Drucken...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Hinzufügen...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Auswahl entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>Fortschritt beim Hinzufügen der Fotos</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>Zu druckende Fotos</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>Dateiname, Größe in Pixeln und Optionen jedes Fotos</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>Fotovorschau, kein Foto ausgewählt</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>Foto duplizieren...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>Ein Foto duplizieren</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>Hier können Sie ein Foto duplizieren</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>Anzahl der Fotos (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>Anzahl der Fotos (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>Abstand zwischen Fotos (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>Abstand zwischen Fotos (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>in Pixeln</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>Vorschau des Kachelbogens, leer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>Druckart</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>Bitte wählen Sie, wie Ihr Bild gedruckt werden soll</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>Druckart:</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>Maximalgröße (zentriert)</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>Ganzseitig strecken</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>Eigene Maße</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>Druckt das Foto in maximaler Größe auf die Seite, ohne es zu strecken. Dies ist die meistgenutzte Option.</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>Druckt das Foto über die ganze Seite gestreckt. Achten Sie auf die Einstellung Hochformat\Querformat...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>Lässt Sie die GENAUEN Maße des Fotos wählen. Die beste Wahl, wenn Sie die Größe Ihres Bildes genau kennen.</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Druckoptionen</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>Bitte wählen Sie Ihre endgültigen Druckoptionen.</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>Druckeroptionen </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>Papierinformationen </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>Bildinformationen</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>Druckername:</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>Druckername</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>Sonstiges:</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>Bild zentrieren</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>Eigene Maße</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>Einheit der Breite</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>Einheit der Höhe</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>Hinweis: Sie können diese Optionen auch im Dialog der Druckereinstellungen festlegen...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>Seitenmaße:</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>Zu druckendes Foto, noch keines</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>Spenden...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>Bitmaps und JPEGs</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>Abbildung zu %1</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>Vorschau von</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>Duplizierung aufheben</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>Zu duplizierendes Foto,</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>Kachelbogen von</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>%1 x %2 Kopien, %3 und %4 Pixel Abstand</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>Dupliziert</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>Möchten Sie das Bild mit diesen Einstellungen drucken?</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>Fotos werden hinzugefügt: %1 von %2</translation>
    </message>
</context>
</TS>
