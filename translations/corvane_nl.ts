<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>onbekende optie &apos;%1&apos;</translation>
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
        <translation>Gebruik: corvane [OPTIE]... [BESTAND]...
Drukt foto&apos;s (JPEG- en Windows-bitmapbestanden) af met een stapsgewijze wizard.
De BESTANDEN worden bij het starten in de gegeven volgorde aan de fotolijst
toegevoegd.

  -h, --help     deze hulp tonen en afsluiten
  -v, --version  de versie tonen en afsluiten
  --             einde van de opties: de namen erna zijn bestanden, ook als ze
                 met een streepje beginnen
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>Typ &apos;corvane --help&apos; voor meer informatie.</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Corvane-team</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>Bijdragers</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2, %3 x %4 pixels</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>%1 pixels per inch</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1 inch = ongeveer %2 cm</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nee</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Onvoldoende geheugen</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Lijstindex buiten bereik (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Kan bestand &quot;%1&quot; niet openen. %2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>Is %1, geen bestand</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>een benoemde pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>een socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>een apparaat</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>een speciaal bestand</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>De bitmapafbeelding is ongeldig</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG-fout #%1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>Het JPEG-bestand heeft te veel scans (meer dan %1)</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>Onvoldoende geheugen voor een bitmap van %1 x %2 pixels</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>Ongeldige pixelindeling: %1 bits per pixel</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>Ongeldige ImageList-index</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Er is momenteel geen standaardprinter geselecteerd</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>De geselecteerde printer ondersteunt deze bewerking niet</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>De geselecteerde printer is ongeldig</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Bezig met afdrukken</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>Printerindex buiten bereik</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>Kan het spoolbestand van de taak niet maken: %1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>Kan het spoolbestand van de taak niet schrijven: %1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>het bestand is onvolledig gebleven</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>Naar &amp;startpagina</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>Naar &amp;laatste pagina</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Terug</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Volgende &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>V&amp;oltooien</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Printereigenschappen</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Formaat:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Boven:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Rechts:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Onder:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Afdrukstand</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Staand</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Liggend</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>Printeropties</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>&amp;Eigenschappen...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Naam:</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Kopieën:</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Afdrukinstelling</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>Conflicten oplossen</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Aangepast formaat</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breedte:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Hoogte:</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>In conflict met andere instellingen</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>De printer kan deze instellingen niet samen gebruiken: %1.</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Eenheid:</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-bestand</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>Bestands&amp;naam:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Bestanden van type:</translation>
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
        <translation>Credits:</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>Contact:</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>Een e-mail naar de makers schrijven</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>De website van de makers openen</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>Als deze freeware u bevalt, doneer dan een klein bedrag aan de auteur...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>De donatiepagina openen</translation>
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
        <translation>Wilt u het programma afsluiten?</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>Af te drukken foto,</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>Welkom bij Corvane 2.0</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>Nu hebt u uw fotoafdrukken volledig in de hand.</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>Klik op de knop &quot;Volgende&quot;...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>Open afbeelding(en)</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>Open een of meer afbeeldingen om af te drukken...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Toevoegen...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Selectie verwijderen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>Voortgang van het toevoegen van foto&apos;s</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Bestandsnaam</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opties</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>Af te drukken foto&apos;s</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>Bestandsnaam, grootte in pixels en opties van elke foto</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>Fotovoorbeeld, geen foto geselecteerd</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>Deze foto dupliceren...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>Een foto dupliceren</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>Hier kunt u een foto dupliceren</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>Aantal foto&apos;s (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>Aantal foto&apos;s (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>Marge tussen foto&apos;s (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>Marge tussen foto&apos;s (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>in pixels</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliceren</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>Voorbeeld van het tegelvel, leeg</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Gereed</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>Afdruktype</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>Kies hoe uw afbeelding moet worden afgedrukt</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>Afbeelding:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Afbeelding</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>Afdruktype:</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>Max. grootte (centreren)</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>Hele pagina vullen</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>Eigen afmetingen</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>Drukt de foto zo groot mogelijk op de pagina af zonder hem uit te rekken. Dit is de meest gebruikte optie.</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>Drukt de foto uitgerekt over de hele pagina af. Let op de instelling Staand\Liggend...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>Hiermee kiest u de EXACTE afmetingen van de foto. De beste keuze als u de grootte van uw afbeelding precies kent.</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Afdrukopties</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>Kies uw definitieve afdrukopties.</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>Printeropties </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>Papiergegevens </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>Beeldgegevens</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>Printernaam:</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>Printernaam</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>Afdrukstand:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Staand</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Liggend</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>Overig:</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>Beeld centreren</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>Eigen afmetingen</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>Hoogte:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breedte</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hoogte</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>Eenheid van de breedte</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>Eenheid van de hoogte</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>Opmerking: u kunt deze opties ook instellen in het dialoogvenster met printerinstellingen...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>Paginaformaat:</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>Hoogte:</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>Instellingen...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Afdrukken...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>Af te drukken foto, nog geen</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Info...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>Doneren...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>Bitmaps en JPEG&apos;s</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle bestanden</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>Illustratie van %1</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>Voorbeeld van</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>Duplicatie opheffen</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>Te dupliceren foto,</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>Tegelvel van</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>%1 x %2 kopieën, %3 en %4 pixels tussenruimte</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>Gedupliceerd</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>Wilt u de afbeelding met deze instellingen afdrukken?</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>Br.:</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>Breedte:</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>Foto&apos;s toevoegen: %1 van %2</translation>
    </message>
</context>
</TS>
